#pragma once
// A 2-D affine transform [a b 0; c d 0; tx ty 1] applied to row vectors, as CoreGraphics defines it.

#include "UIKit/CGRect.h"

namespace UIKit {

struct CGAffineTransform {
    CGFloat a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr CGAffineTransform identity() { return {}; }
    static CGAffineTransform makeTranslation(CGFloat tx, CGFloat ty);
    static CGAffineTransform makeScale(CGFloat sx, CGFloat sy);
    static CGAffineTransform makeRotation(CGFloat angle);

    bool isIdentity() const;
    CGAffineTransform translatedBy(CGFloat tx, CGFloat ty) const;
    CGAffineTransform scaledBy(CGFloat sx, CGFloat sy) const;
    CGAffineTransform rotated(CGFloat angle) const;
    // self then other (CGAffineTransformConcat(self, other)).
    CGAffineTransform concatenating(const CGAffineTransform& other) const;
    CGAffineTransform inverted() const;

    CGPoint apply(CGPoint point) const;
    CGSize apply(CGSize size) const;
    // The bounding box of the transformed rectangle.
    CGRect apply(const CGRect& rect) const;

    bool operator==(const CGAffineTransform&) const = default;
};

} // namespace UIKit
