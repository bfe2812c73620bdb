#pragma once
// Accessibility labels and hints ("..._AL", "..._AH") as enumeration cases. The key is first
// looked up in the default table; its text is then the key looked up in the table
// "LocalizableAccessibility", so a label may be shared through the default table.

#include "VantraCore/Utilities/RawRepresentable.h"

#include <string>

namespace VantraCore {

inline constexpr const char* localizableAccessibilityTable = "LocalizableAccessibility";

// The two-step lookup for any key; a key missing at a step passes through that step unchanged.
std::string localizedAccessibility(const std::string& key);

template <class E> inline constexpr bool conformsToLocalizableAccessibility = false;

template <class E>
concept LocalizableAccessibility = StringRawRepresentable<E> && conformsToLocalizableAccessibility<E>;

template <LocalizableAccessibility E> std::string localized(E key) {
    return localizedAccessibility(rawValue(key));
}

} // namespace VantraCore
