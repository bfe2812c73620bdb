#pragma once
// Accessibility identifiers that automation finds controls by. Each view declares an
// `AutomationControl` enumeration (raw value = identifier) and sets
// `conformsToAccessibilityIdentifierProvider`; list cells pass their row as the suffix so every
// row's controls differ.

#include "VantraCore/Utilities/RawRepresentable.h"

#include <optional>
#include <string>

namespace VantraCore {

template <class E> inline constexpr bool conformsToAccessibilityIdentifierProvider = false;

template <class E>
concept AccessibilityIdentifierProvider =
    StringRawRepresentable<E> && conformsToAccessibilityIdentifierProvider<E>;

// The raw value, or the raw value, "-" and the suffix (an empty suffix still adds the "-").
template <AccessibilityIdentifierProvider E>
std::string accessibilityIdentifier(E control, const std::optional<std::string>& suffix = std::nullopt) {
    std::string identifier = rawValue(control);
    if (suffix)
        identifier += "-" + *suffix;
    return identifier;
}

} // namespace VantraCore
