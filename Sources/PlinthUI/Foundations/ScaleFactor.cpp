#include "PlinthUI/Foundations/ScaleFactor.h"

#include "UIKit/UIScreen.h"

#include <cmath>

namespace PlinthUI {

std::optional<ScaleFactor> scaleFactorFromRawValue(UIKit::CGFloat rawValue) {
    if (rawValue == 1)
        return ScaleFactor::single;
    if (rawValue == 2)
        return ScaleFactor::double_;
    if (rawValue == 3)
        return ScaleFactor::triple;
    return std::nullopt;
}

ScaleFactor scaleFactor(const UIKit::UIScreen& screen) {
    return scaleFactorFromRawValue(screen.scale()).value_or(ScaleFactor::triple);
}

UIKit::CGFloat rounded(UIKit::CGFloat value, FloatingPointRoundingRule rule, ScaleFactor scale) {
    const auto factor = rawValue(scale);
    const auto pixels = value * factor;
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
        result = pixels < 0 ? std::floor(pixels) : std::ceil(pixels);
        break;
    }
    return result / factor;
}

UIKit::CGFloat floored(UIKit::CGFloat value, ScaleFactor scale) {
    return rounded(value, FloatingPointRoundingRule::down, scale);
}

UIKit::CGFloat ceiled(UIKit::CGFloat value, ScaleFactor scale) {
    return rounded(value, FloatingPointRoundingRule::up, scale);
}

} // namespace PlinthUI
