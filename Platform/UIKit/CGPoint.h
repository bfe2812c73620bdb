#pragma once
// A position in some view's coordinate space, in points.

#include "UIKit/CGFloat.h"

namespace UIKit {

struct CGPoint {
    CGFloat x = 0;
    CGFloat y = 0;

    static constexpr CGPoint zero() { return {}; }
    bool operator==(const CGPoint&) const = default;
    CGPoint operator+(const CGPoint& o) const { return {x + o.x, y + o.y}; }
    CGPoint operator-(const CGPoint& o) const { return {x - o.x, y - o.y}; }
};

} // namespace UIKit
