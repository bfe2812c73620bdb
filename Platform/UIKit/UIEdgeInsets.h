#pragma once
// Insets from each edge of a rectangle (top, left, bottom, right), in points.

#include "UIKit/CGFloat.h"

namespace UIKit {

struct UIEdgeInsets {
    CGFloat top = 0;
    CGFloat left = 0;
    CGFloat bottom = 0;
    CGFloat right = 0;

    static constexpr UIEdgeInsets zero() { return {}; }
    bool operator==(const UIEdgeInsets&) const = default;
};

} // namespace UIKit
