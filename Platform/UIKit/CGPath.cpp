/*
 * Appends path elements in call order, without checking that a subpath was started, and measures
 * the points they hold.
 */
#include "UIKit/CGPath.h"

namespace UIKit {

void CGPath::move(CGPoint to) {
    elements.push_back({CGPathElement::Type::moveToPoint, {to, {}, {}}});
}
void CGPath::addLine(CGPoint to) {
    elements.push_back({CGPathElement::Type::addLineToPoint, {to, {}, {}}});
}
void CGPath::addCurve(CGPoint to, CGPoint c1, CGPoint c2) {
    elements.push_back({CGPathElement::Type::addCurveToPoint, {c1, c2, to}});
}
void CGPath::closeSubpath() {
    elements.push_back({CGPathElement::Type::closeSubpath, {}});
}

CGRect CGPath::boundingBox() const {
    // Null adds nothing to a union, so a lone point (5, 5) gives a zero-size box there, not one
    // stretched from the origin.
    CGRect box = CGRect::null();
    for (const auto& e : elements) {
        // Unused slots hold (0, 0) and must not be counted.
        const int count = e.type == CGPathElement::Type::addCurveToPoint ? 3
                          : e.type == CGPathElement::Type::closeSubpath  ? 0
                                                                         : 1;
        for (int i = 0; i < count; ++i)
            box = box.unionWith(CGRect{e.points[i], {}});
    }
    return box.isNull() ? CGRect::zero() : box;
}

} // namespace UIKit
