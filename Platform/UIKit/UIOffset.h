#pragma once
// A horizontal and vertical displacement, in points.

#include "UIKit/CGFloat.h"

namespace UIKit {

struct UIOffset {
    CGFloat horizontal = 0;
    CGFloat vertical = 0;

    static constexpr UIOffset zero() { return {}; }
    bool operator==(const UIOffset&) const = default;
};

} // namespace UIKit
