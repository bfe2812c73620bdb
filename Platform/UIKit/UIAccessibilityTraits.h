/*
 * Stores traits as single bits of a 64-bit value, with the operators a scoped enum lacks, so that
 * sets can be combined and tested at compile time.
 */
#pragma once
// The accessibility traits a view reports (a set; assignment replaces it).

#include <cstdint>

namespace UIKit {

enum class UIAccessibilityTraits : std::uint64_t {
    none = 0,
    button = 1 << 0,
    link = 1 << 1,
    image = 1 << 2,
    selected = 1 << 3,
    playsSound = 1 << 4,
    keyboardKey = 1 << 5,
    staticText = 1 << 6,
    summaryElement = 1 << 7,
    notEnabled = 1 << 8,
    updatesFrequently = 1 << 9,
    searchField = 1 << 10,
    startsMediaSession = 1 << 11,
    adjustable = 1 << 12,
    allowsDirectInteraction = 1 << 13,
    causesPageTurn = 1 << 14,
    // Bit 15 is not used here, so this is 65536 and not 32768.
    header = 1 << 16,
};
constexpr UIAccessibilityTraits operator|(UIAccessibilityTraits a, UIAccessibilityTraits b) {
    return static_cast<UIAccessibilityTraits>(static_cast<std::uint64_t>(a) | static_cast<std::uint64_t>(b));
}
constexpr UIAccessibilityTraits operator&(UIAccessibilityTraits a, UIAccessibilityTraits b) {
    return static_cast<UIAccessibilityTraits>(static_cast<std::uint64_t>(a) & static_cast<std::uint64_t>(b));
}
// Needs every bit of `trait`: button|selected (9) contains selected (8) but not button|link (3).
// Asking for none is true for any set.
constexpr bool contains(UIAccessibilityTraits set, UIAccessibilityTraits trait) {
    return (set & trait) == trait;
}

} // namespace UIKit
