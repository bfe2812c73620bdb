#pragma once
// A vector outline as a list of path elements, in the coordinate space of the layer that uses it
// (shadow paths, rounded-rectangle outlines). The renderer replays the elements.

#include "UIKit/CGRect.h"

#include <vector>

namespace UIKit {

struct CGPathElement {
    enum class Type { moveToPoint, addLineToPoint, addCurveToPoint, closeSubpath };
    Type type = Type::moveToPoint;
    // moveTo/lineTo use points[0]; curveTo uses control 1, control 2, end point.
    CGPoint points[3];
    bool operator==(const CGPathElement&) const = default;
};

struct CGPath {
    std::vector<CGPathElement> elements;

    void move(CGPoint to);
    void addLine(CGPoint to);
    void addCurve(CGPoint to, CGPoint control1, CGPoint control2);
    void closeSubpath();
    // The box of every point of the path, control points included.
    CGRect boundingBox() const;
    bool isEmpty() const { return elements.empty(); }
    bool operator==(const CGPath&) const = default;
};

} // namespace UIKit
