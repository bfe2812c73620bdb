#pragma once
// Visible texts are cases of small enumerations whose raw value is the localisation key
// ("SCHEDULE_APPOINTMENT"); an enumeration conforms by setting `conformsToLocalizable` and
// gets `localized(key)`. Texts come only from the resource bundle's default table.

#include "VantraCore/Utilities/RawRepresentable.h"

#include <memory>
#include <string>

namespace Foundation {
class Bundle;
}

namespace VantraCore {

// `String.localized(bundle:)`: the text for `key` in the default table ("Localizable") of
// `bundle` (the resource bundle when none); the key itself when the table lacks it.
std::string localized(const std::string& key, const std::shared_ptr<Foundation::Bundle>& bundle = nullptr);

template <class E> inline constexpr bool conformsToLocalizable = false;

template <class E>
concept Localizable = StringRawRepresentable<E> && conformsToLocalizable<E>;

template <Localizable E> std::string localized(E key) {
    return localized(rawValue(key));
}

} // namespace VantraCore
