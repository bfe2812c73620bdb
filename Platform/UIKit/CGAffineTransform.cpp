/*
 * Builds, combines, inverts and applies matrices, returning new values and leaving the receiver as
 * it was. The translate, scale and rotate steps put the new matrix before the receiver, so the
 * step added last acts first on a point.
 */
#include "UIKit/CGAffineTransform.h"

#include <algorithm>
#include <cmath>

namespace UIKit {

CGAffineTransform CGAffineTransform::makeTranslation(CGFloat tx, CGFloat ty) {
    return {1, 0, 0, 1, tx, ty};
}
CGAffineTransform CGAffineTransform::makeScale(CGFloat sx, CGFloat sy) {
    return {sx, 0, 0, sy, 0, 0};
}
CGAffineTransform CGAffineTransform::makeRotation(CGFloat angle) {
    const CGFloat c = std::cos(angle), s = std::sin(angle);
    return {c, s, -s, c, 0, 0};
}

// The comparison is exact: a rotation by a full turn leaves a tiny sine and does not count as
// identity.
bool CGAffineTransform::isIdentity() const {
    return *this == identity();
}

CGAffineTransform CGAffineTransform::concatenating(const CGAffineTransform& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d,          c * o.a + d * o.c,
            c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
}

// The shift is measured in the receiver's coordinates: makeScale(2, 2).translatedBy(10, 0) has tx
// = 10 * 2 = 20.
CGAffineTransform CGAffineTransform::translatedBy(CGFloat x, CGFloat y) const {
    return makeTranslation(x, y).concatenating(*this);
}
CGAffineTransform CGAffineTransform::scaledBy(CGFloat sx, CGFloat sy) const {
    return makeScale(sx, sy).concatenating(*this);
}
CGAffineTransform CGAffineTransform::rotated(CGFloat angle) const {
    return makeRotation(angle).concatenating(*this);
}

CGAffineTransform CGAffineTransform::inverted() const {
    const CGFloat det = a * d - b * c;
    if (det == 0)
        return *this; // CoreGraphics returns the matrix unchanged when it has no inverse
    // For scale 2 with tx 10, det is 4, a becomes 0.5 and tx becomes -20 / 4 = -5, so 16 maps back
    // to 3.
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

CGPoint CGAffineTransform::apply(CGPoint p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}
// Translation is left out, and a rotation can make a side negative.
CGSize CGAffineTransform::apply(CGSize s) const {
    return {a * s.width + c * s.height, b * s.width + d * s.height};
}

CGRect CGAffineTransform::apply(const CGRect& r) const {
    // Infinite coordinates times a zero coefficient would give NaN.
    if (r.isNull())
        return r;
    const CGPoint p[4] = {apply(CGPoint{r.minX(), r.minY()}), apply(CGPoint{r.maxX(), r.minY()}),
                          apply(CGPoint{r.minX(), r.maxY()}), apply(CGPoint{r.maxX(), r.maxY()})};
    CGFloat x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace UIKit
