/*
 * Builds direction-aware insets from one or two values and adds up opposite edges. The sums give
 * the total space that insets take from a width or a height, whichever way the layout runs.
 * Everything is constexpr, so it can be used in constants.
 */
#pragma once
// Shorthand initialisers and sums for direction-aware insets:
//     DirectionalInsets::all(16), DirectionalInsets::topAndBottom(8, 16),
//     DirectionalInsets::leadingAndTrailing(16)

#include "UIKit/NSDirectionalEdgeInsets.h"

namespace PlinthUI {

struct DirectionalInsets {
    static constexpr UIKit::NSDirectionalEdgeInsets all(UIKit::CGFloat value) {
        return {value, value, value, value};
    }
    static constexpr UIKit::NSDirectionalEdgeInsets topAndBottom(UIKit::CGFloat topAndBottom,
                                                                 UIKit::CGFloat leadingAndTrailing = 0) {
        // The fields run top, leading, bottom, trailing: `topAndBottom(8, 16)` gives {8, 16, 8,
        // 16}, with a vertical sum of 16 and a horizontal one of 32.
        return {topAndBottom, leadingAndTrailing, topAndBottom, leadingAndTrailing};
    }
    static constexpr UIKit::NSDirectionalEdgeInsets leadingAndTrailing(UIKit::CGFloat value) {
        return {0, value, 0, value};
    }
};

// leading + trailing
constexpr UIKit::CGFloat horizontal(const UIKit::NSDirectionalEdgeInsets& insets) {
    return insets.leading + insets.trailing;
}
// top + bottom
constexpr UIKit::CGFloat vertical(const UIKit::NSDirectionalEdgeInsets& insets) {
    return insets.top + insets.bottom;
}

} // namespace PlinthUI
