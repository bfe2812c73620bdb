#pragma once
// How strongly a constraint holds: 1000 is required (never broken unless required constraints
// conflict); lower values are traded against each other by weight.

namespace UIKit {

struct UILayoutPriority {
    float rawValue = 1000;

    constexpr UILayoutPriority() = default;
    constexpr UILayoutPriority(float value) : rawValue(value) {} // NOLINT: reads like the platform's literal
    static constexpr UILayoutPriority required() { return 1000; }
    static constexpr UILayoutPriority defaultHigh() { return 750; }
    static constexpr UILayoutPriority defaultLow() { return 250; }
    static constexpr UILayoutPriority fittingSizeLevel() { return 50; }

    constexpr bool isRequired() const { return rawValue >= 1000; }
    constexpr auto operator<=>(const UILayoutPriority&) const = default;
    constexpr UILayoutPriority operator+(float d) const { return rawValue + d; }
    constexpr UILayoutPriority operator-(float d) const { return rawValue - d; }
};

} // namespace UIKit
