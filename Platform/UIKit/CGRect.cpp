/*
 * Computes edges, tests and combinations of rectangles. Edges are ordered by min and max, so a
 * negative size still gives a usable rectangle. "No rectangle" is an infinite origin, which the
 * combining methods check before doing arithmetic on it.
 */
#include "UIKit/CGRect.h"

#include "UIKit/UIEdgeInsets.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace UIKit {

// With origin 10 and width -4, minX is 6 and maxX is 10.
CGFloat CGRect::minX() const {
    return std::min(origin.x, origin.x + size.width);
}
CGFloat CGRect::maxX() const {
    return std::max(origin.x, origin.x + size.width);
}
CGFloat CGRect::midX() const {
    return origin.x + size.width / 2;
}
CGFloat CGRect::minY() const {
    return std::min(origin.y, origin.y + size.height);
}
CGFloat CGRect::maxY() const {
    return std::max(origin.y, origin.y + size.height);
}
CGFloat CGRect::midY() const {
    return origin.y + size.height / 2;
}
CGFloat CGRect::width() const {
    return std::abs(size.width);
}
CGFloat CGRect::height() const {
    return std::abs(size.height);
}
// A negative size is not empty; only an exact zero or a null rectangle is.
bool CGRect::isEmpty() const {
    return isNull() || size.width == 0 || size.height == 0;
}
bool CGRect::isNull() const {
    return std::isinf(origin.x) || std::isinf(origin.y);
}

CGRect CGRect::null() {
    const CGFloat inf = std::numeric_limits<CGFloat>::infinity();
    return {inf, inf, 0, 0};
}

CGRect CGRect::standardized() const {
    return {minX(), minY(), width(), height()};
}

bool CGRect::contains(CGPoint p) const {
    if (isNull())
        return false;
    // The far edges are excluded, so a point on the border shared by two adjacent rectangles
    // belongs to just one of them.
    return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
}

bool CGRect::contains(const CGRect& r) const {
    if (isNull() || r.isNull())
        return false;
    return r.minX() >= minX() && r.maxX() <= maxX() && r.minY() >= minY() && r.maxY() <= maxY();
}

bool CGRect::intersects(const CGRect& r) const {
    return !intersection(r).isNull();
}

CGRect CGRect::intersection(const CGRect& r) const {
    if (isNull() || r.isNull())
        return null();
    const CGFloat x0 = std::max(minX(), r.minX()), x1 = std::min(maxX(), r.maxX());
    const CGFloat y0 = std::max(minY(), r.minY()), y1 = std::min(maxY(), r.maxY());
    // The test is strict: 0 to 10 and 10 to 20 overlap with width 0, which is not null, so
    // intersects() is true for rectangles that only touch.
    if (x1 < x0 || y1 < y0)
        return null();
    return {x0, y0, x1 - x0, y1 - y0};
}

CGRect CGRect::unionWith(const CGRect& r) const {
    // Null is the neutral element here, while a zero-size rectangle still counts as a point;
    // CGPath::boundingBox() relies on both.
    if (isNull())
        return r;
    if (r.isNull())
        return *this;
    const CGFloat x0 = std::min(minX(), r.minX()), x1 = std::max(maxX(), r.maxX());
    const CGFloat y0 = std::min(minY(), r.minY()), y1 = std::max(maxY(), r.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

CGRect CGRect::insetBy(CGFloat dx, CGFloat dy) const {
    CGRect s = standardized();
    s.origin.x += dx;
    s.origin.y += dy;
    s.size.width -= 2 * dx;
    s.size.height -= 2 * dy;
    // Width 10 inset by 5 leaves a valid width of 0; by 6 it would be -2, so the result is null.
    // Negative insets enlarge the rectangle.
    if (s.size.width < 0 || s.size.height < 0)
        return null();
    return s;
}

CGRect CGRect::offsetBy(CGFloat dx, CGFloat dy) const {
    return {origin.x + dx, origin.y + dy, size.width, size.height};
}

// Unlike insetBy, this neither standardizes nor returns null: width 10 with 6 off each side gives
// -2.
CGRect CGRect::inset(const UIEdgeInsets& i) const {
    return {origin.x + i.left, origin.y + i.top, size.width - i.left - i.right,
            size.height - i.top - i.bottom};
}

namespace {
void put(std::ostringstream& out, CGFloat v) {
    if (v == 0)
        v = 0; // no "-0"
    // Hides rounding noise: 2.9999999999 prints as 3, while a third prints as 0.33.
    if (std::abs(v - std::round(v)) < 1e-9)
        out << static_cast<long long>(std::round(v));
    else
        out << std::round(v * 100) / 100;
}
} // namespace

std::string CGRect::description() const {
    std::ostringstream out;
    out << "{{";
    put(out, origin.x);
    out << ", ";
    put(out, origin.y);
    out << "}, {";
    put(out, size.width);
    out << ", ";
    put(out, size.height);
    out << "}}";
    return out.str();
}

} // namespace UIKit
