#pragma once
// A resolved RGBA colour with components in 0...1: what layers store and the renderer paints.

#include "UIKit/CGFloat.h"

namespace UIKit {

struct CGColor {
    CGFloat red = 0;
    CGFloat green = 0;
    CGFloat blue = 0;
    CGFloat alpha = 1;

    bool operator==(const CGColor&) const = default;
};

} // namespace UIKit
