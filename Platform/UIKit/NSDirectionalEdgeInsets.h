#pragma once
// Edge insets that name leading and trailing instead of left and right.

#include "UIKit/CGFloat.h"

namespace UIKit {

struct NSDirectionalEdgeInsets {
    CGFloat top = 0;
    CGFloat leading = 0;
    CGFloat bottom = 0;
    CGFloat trailing = 0;

    static constexpr NSDirectionalEdgeInsets zero() { return {}; }
    bool operator==(const NSDirectionalEdgeInsets&) const = default;
};

} // namespace UIKit
