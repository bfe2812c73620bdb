#pragma once
// The screen's pixel density as one of three factors, and lengths snapped to its pixel grid:
// with `double_`, 10.3 rounds to 10.5 (20.6 pixels round to 21), floors to 10 and ceils to 10.5.

#include "Foundation/RawRepresentable.h"
#include "UIKit/CGFloat.h"

namespace UIKit {
class UIScreen;
}

namespace PlinthUI {

// `double` is a C++ keyword, hence the underscore.
enum class ScaleFactor { single, double_, triple };

// The factor of the screen's scale; `triple` when the scale is none of 1, 2 and 3.
ScaleFactor scaleFactor(const UIKit::UIScreen& screen);

// The standard floating-point rounding rules.
enum class FloatingPointRoundingRule {
    toNearestOrAwayFromZero,
    toNearestOrEven,
    up,
    down,
    towardZero,
    awayFromZero
};

// value × factor, rounded by the rule, ÷ factor.
UIKit::CGFloat rounded(UIKit::CGFloat value, FloatingPointRoundingRule rule, ScaleFactor scale);
UIKit::CGFloat floored(UIKit::CGFloat value, ScaleFactor scale);
UIKit::CGFloat ceiled(UIKit::CGFloat value, ScaleFactor scale);

} // namespace PlinthUI

// Raw values: the factor itself, 1, 2 or 3.
template <> struct Foundation::RawValues<PlinthUI::ScaleFactor> {
    using ScaleFactor = PlinthUI::ScaleFactor;
    static constexpr std::pair<ScaleFactor, UIKit::CGFloat> cases[] = {
        {ScaleFactor::single, 1}, {ScaleFactor::double_, 2}, {ScaleFactor::triple, 3}};
};
