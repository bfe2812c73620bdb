/*
 * Builds closed outlines from lines and cubic curves for rectangles, rounded rectangles and ovals;
 * a plain rectangle is a rounded one with radius 0, and the shapes run clockwise when y points
 * down.
 */
#include "UIKit/UIBezierPath.h"

#include <algorithm>

namespace UIKit {

namespace {
// Cubic Bézier control distance for a quarter circle.
constexpr CGFloat kappa = 0.5522847498;
} // namespace

std::shared_ptr<UIBezierPath> UIBezierPath::make(const CGRect& rect) {
    return make(rect, 0);
}

std::shared_ptr<UIBezierPath> UIBezierPath::make(const CGRect& rect, CGFloat radius) {
    const CGRect r = rect.standardized();
    // A 100 by 40 rectangle with radius 30 gets k = 20 and q of about 11.05, which leaves the
    // short sides no straight part. Standardizing first keeps the upper limit from being negative,
    // which std::clamp doesn't allow.
    const CGFloat k = std::clamp(radius, CGFloat(0), std::min(r.width(), r.height()) / 2);
    const CGFloat x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY(), q = k * kappa;
    CGPath p;
    p.move({x0 + k, y0});
    p.addLine({x1 - k, y0});
    // With k at 0 a corner curve would shrink to a point, so it is left out.
    if (k > 0)
        p.addCurve({x1, y0 + k}, {x1 - k + q, y0}, {x1, y0 + k - q});
    p.addLine({x1, y1 - k});
    if (k > 0)
        p.addCurve({x1 - k, y1}, {x1, y1 - k + q}, {x1 - k + q, y1});
    p.addLine({x0 + k, y1});
    if (k > 0)
        p.addCurve({x0, y1 - k}, {x0 + k - q, y1}, {x0, y1 - k + q});
    p.addLine({x0, y0 + k});
    if (k > 0)
        p.addCurve({x0 + k, y0}, {x0, y0 + k - q}, {x0 + k - q, y0});
    p.closeSubpath();
    return std::make_shared<UIBezierPath>(std::move(p));
}

std::shared_ptr<UIBezierPath> UIBezierPath::makeOval(const CGRect& rect) {
    const CGRect r = rect.standardized();
    const CGFloat rx = r.width() / 2, ry = r.height() / 2, cx = r.midX(), cy = r.midY();
    // For a 100 by 40 oval qx is about 27.6 and qy about 11.05.
    const CGFloat qx = rx * kappa, qy = ry * kappa;
    CGPath p;
    p.move({cx + rx, cy});
    p.addCurve({cx, cy + ry}, {cx + rx, cy + qy}, {cx + qx, cy + ry});
    p.addCurve({cx - rx, cy}, {cx - qx, cy + ry}, {cx - rx, cy + qy});
    p.addCurve({cx, cy - ry}, {cx - rx, cy - qy}, {cx - qx, cy - ry});
    p.addCurve({cx + rx, cy}, {cx + qx, cy - ry}, {cx + rx, cy - qy});
    p.closeSubpath();
    return std::make_shared<UIBezierPath>(std::move(p));
}

} // namespace UIKit
