/*
 * Geometry is read live through a weak reference to the view, so both rectangles become zero once
 * it is gone.
 */
#include "UIKit/CALayer.h"

#include "UIKit/UIView.h"

namespace UIKit {

CGRect CALayer::bounds() const {
    auto v = view_.lock();
    return v ? v->bounds() : CGRect{};
}

CGRect CALayer::frame() const {
    auto v = view_.lock();
    return v ? v->frame() : CGRect{};
}

// While the view lives, its setTransform receives the matrix instead.
void CALayer::setAffineTransform(const CGAffineTransform& transform) {
    if (auto v = view_.lock())
        v->setTransform(transform);
    else
        transform_ = transform;
}

bool CALayer::drawsShadow() const {
    return shadowOpacity_ > 0 && shadowColor_ && shadowColor_->alpha > 0 && !masksToBounds_;
}

} // namespace UIKit
