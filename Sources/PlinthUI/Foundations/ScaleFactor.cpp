/*
 * Matches a screen to a scale factor and rounds lengths in whole pixels before converting them
 * back to points.
 */
#include "PlinthUI/Foundations/ScaleFactor.h"

#include "UIKit/UIScreen.h"

#include <cmath>

namespace PlinthUI {

ScaleFactor scaleFactor(const UIKit::UIScreen& screen) {
    // The match is on the exact raw value, so a scale of 2.5 falls back to triple.
    return Foundation::fromRawValue<ScaleFactor>(screen.scale()).value_or(ScaleFactor::triple);
}

UIKit::CGFloat rounded(UIKit::CGFloat value, FloatingPointRoundingRule rule, ScaleFactor scale) {
    const auto factor = Foundation::rawValue(scale);
    const auto pixels = value * factor;
    // Starting from the unrounded pixels means a rule outside the enumerators returns the value
    // unsnapped.
    UIKit::CGFloat result = pixels;
    switch (rule) {
    case FloatingPointRoundingRule::toNearestOrAwayFromZero:
        result = std::round(pixels);
        break;
    case FloatingPointRoundingRule::toNearestOrEven:
        result = std::nearbyint(pixels); // the default floating-point environment rounds half to even
        break;
    case FloatingPointRoundingRule::up:
        result = std::ceil(pixels);
        break;
    case FloatingPointRoundingRule::down:
        result = std::floor(pixels);
        break;
    case FloatingPointRoundingRule::towardZero:
        result = std::trunc(pixels);
        break;
    case FloatingPointRoundingRule::awayFromZero:
        // Picks the direction by sign: at double_, -10.3 is -20.6 pixels, which goes to -21 and so
        // -10.5.
        result = pixels < 0 ? std::floor(pixels) : std::ceil(pixels);
        break;
    }
    return result / factor;
}

UIKit::CGFloat floored(UIKit::CGFloat value, ScaleFactor scale) {
    // Down means toward negative infinity, so -10.3 at double_ gives -10.5, not -10.
    return rounded(value, FloatingPointRoundingRule::down, scale);
}

UIKit::CGFloat ceiled(UIKit::CGFloat value, ScaleFactor scale) {
    return rounded(value, FloatingPointRoundingRule::up, scale);
}

} // namespace PlinthUI
