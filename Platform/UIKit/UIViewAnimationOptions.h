#pragma once
// Options of UIView's block animations: the timing curve (`rawValue << 16`, as the platform packs
// it), whether animating views keep taking touches, and the transition styles.

namespace UIKit {

enum class UIViewAnimationOptions : unsigned {
    none = 0,
    allowUserInteraction = 1 << 1,
    beginFromCurrentState = 1 << 2,
    repeat = 1 << 3,
    autoreverse = 1 << 4,
    curveEaseInOut = 0 << 16,
    curveEaseIn = 1 << 16,
    curveEaseOut = 2 << 16,
    curveLinear = 3 << 16,
    transitionNone = 0 << 20,
    transitionCrossDissolve = 5 << 20,
};

enum class UIViewAnimationCurve { easeInOut = 0, easeIn = 1, easeOut = 2, linear = 3 };

constexpr UIViewAnimationOptions operator|(UIViewAnimationOptions a, UIViewAnimationOptions b) {
    return static_cast<UIViewAnimationOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool contains(UIViewAnimationOptions set, UIViewAnimationOptions flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}
constexpr UIViewAnimationCurve curve(UIViewAnimationOptions options) {
    return static_cast<UIViewAnimationCurve>((static_cast<unsigned>(options) >> 16) & 0xF);
}
constexpr UIViewAnimationOptions options(UIViewAnimationCurve curve) {
    return static_cast<UIViewAnimationOptions>(static_cast<unsigned>(curve) << 16);
}

} // namespace UIKit
