#pragma once
// A width and height in points.

#include "UIKit/CGFloat.h"

namespace UIKit {

struct CGSize {
    CGFloat width = 0;
    CGFloat height = 0;

    static constexpr CGSize zero() { return {}; }
    bool operator==(const CGSize&) const = default;
};

} // namespace UIKit
