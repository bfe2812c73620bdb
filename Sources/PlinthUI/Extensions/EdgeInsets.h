#pragma once
// Shorthand initialisers and sums for left/right insets, and their direction-aware form:
//     EdgeInsets::all(8), EdgeInsets::topAndBottom(8, 16), EdgeInsets::leftAndRight(16)

#include "UIKit/NSDirectionalEdgeInsets.h"
#include "UIKit/UIEdgeInsets.h"

namespace PlinthUI {

struct EdgeInsets {
    static constexpr UIKit::UIEdgeInsets all(UIKit::CGFloat value) { return {value, value, value, value}; }
    static constexpr UIKit::UIEdgeInsets topAndBottom(UIKit::CGFloat topAndBottom,
                                                      UIKit::CGFloat leftAndRight = 0) {
        return {topAndBottom, leftAndRight, topAndBottom, leftAndRight};
    }
    static constexpr UIKit::UIEdgeInsets leftAndRight(UIKit::CGFloat value) { return {0, value, 0, value}; }
};

// left + right
constexpr UIKit::CGFloat horizontal(const UIKit::UIEdgeInsets& insets) {
    return insets.left + insets.right;
}
// top + bottom
constexpr UIKit::CGFloat vertical(const UIKit::UIEdgeInsets& insets) {
    return insets.top + insets.bottom;
}

// Left becomes leading and right trailing, whatever the layout direction.
constexpr UIKit::NSDirectionalEdgeInsets directionalInsets(const UIKit::UIEdgeInsets& insets) {
    return {insets.top, insets.left, insets.bottom, insets.right};
}

} // namespace PlinthUI
