/*
 * Compile-time distances from 0 to 80, declared once and reached through two empty derived
 * structs, so a call site names its axis while both axes read the same numbers.
 */
#pragma once
// The spacing scale in points, the same for horizontal and vertical distances.

#include "UIKit/CGFloat.h"

namespace VantraCore {

struct SpacingScale {
    static constexpr UIKit::CGFloat none = 0;
    static constexpr UIKit::CGFloat extraExtraSmall = 2;
    static constexpr UIKit::CGFloat extraSmall = 4;
    static constexpr UIKit::CGFloat small = 8;
    static constexpr UIKit::CGFloat mediumSmall = 12;
    static constexpr UIKit::CGFloat medium = 16;
    static constexpr UIKit::CGFloat large = 24;
    static constexpr UIKit::CGFloat extraLarge = 40;
    static constexpr UIKit::CGFloat extraExtraLarge = 64;
    static constexpr UIKit::CGFloat extraExtraExtraLarge = 80;
};

struct Spacing {
    // Inherits the constants: Spacing::Horizontal::medium and Spacing::Vertical::medium are both
    // 16.
    struct Horizontal : SpacingScale {};
    struct Vertical : SpacingScale {};
};

} // namespace VantraCore
