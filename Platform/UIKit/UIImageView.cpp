/*
 * Places one image within a view's bounds and reports the image's point size to layout. Changing
 * the image or the content mode only marks the view for redisplay; the target rectangle is worked
 * out afresh from the current bounds at each draw, so none is cached.
 */
#include "UIKit/UIImageView.h"

#include <algorithm>

namespace UIKit {

UIImageView::UIImageView(std::shared_ptr<UIImage> image) : image_(std::move(image)) {}

// A size set before this call is kept, since the image's size is applied only while the bounds
// size is still zero.
void UIImageView::build() {
    UIView::build();
    setUserInteractionEnabled(false);
    // UIImageView(image:) takes the image's size.
    if (image_ && bounds().size == CGSize())
        setFrame({{0, 0}, image_->size()});
}

void UIImageView::setImage(std::shared_ptr<UIImage> image) {
    if (image == image_)
        return;
    // Compared before the move below empties `image`. Gaining or losing an image counts as a size
    // change, because the intrinsic size switches to or from noIntrinsicMetric.
    const bool sizeChanged = !image || !image_ || image->size() != image_->size();
    image_ = std::move(image);
    if (sizeChanged)
        invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

CGSize UIImageView::intrinsicContentSize() const {
    if (!image_)
        return {noIntrinsicMetric, noIntrinsicMetric};
    return image_->size();
}

// Ignores the proposed size, and without an image gives zero rather than noIntrinsicMetric.
CGSize UIImageView::sizeThatFits(CGSize) const {
    return image_ ? image_->size() : CGSize{};
}

void UIImageView::setContentMode(UIViewContentMode mode) {
    UIView::setContentMode(mode);
    setNeedsDisplay();
}

CGRect UIImageView::imageRect(CGSize imageSize, const CGRect& bounds, UIViewContentMode mode) {
    const CGFloat w = imageSize.width, h = imageSize.height;
    const CGFloat bw = bounds.size.width, bh = bounds.size.height;
    const CGFloat x0 = bounds.origin.x, y0 = bounds.origin.y;
    switch (mode) {
    case UIViewContentMode::scaleAspectFit:
    case UIViewContentMode::scaleAspectFill: {
        // Guards the divisions below against a zero side.
        if (w <= 0 || h <= 0)
            return bounds;
        const CGFloat sx = bw / w, sy = bh / h;
        // A 200x100 image in 100x100 bounds has ratios 0.5 and 1: fit gives 100x50 at y = 25, fill
        // gives 200x100 at x = -50, overflowing both sides.
        const CGFloat s = mode == UIViewContentMode::scaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        return {x0 + (bw - w * s) / 2, y0 + (bh - h * s) / 2, w * s, h * s};
    }
    case UIViewContentMode::center:
        return {x0 + (bw - w) / 2, y0 + (bh - h) / 2, w, h};
    case UIViewContentMode::top:
        return {x0 + (bw - w) / 2, y0, w, h};
    case UIViewContentMode::bottom:
        return {x0 + (bw - w) / 2, y0 + bh - h, w, h};
    case UIViewContentMode::left:
        return {x0, y0 + (bh - h) / 2, w, h};
    case UIViewContentMode::right:
        return {x0 + bw - w, y0 + (bh - h) / 2, w, h};
    case UIViewContentMode::topLeft:
        return {x0, y0, w, h};
    case UIViewContentMode::topRight:
        return {x0 + bw - w, y0, w, h};
    case UIViewContentMode::bottomLeft:
        return {x0, y0 + bh - h, w, h};
    case UIViewContentMode::bottomRight:
        return {x0 + bw - w, y0 + bh - h, w, h};
    case UIViewContentMode::scaleToFill:
    case UIViewContentMode::redraw:
        break;
    }
    return bounds;
}

void UIImageView::draw(cairo_t* context, const CGRect&) {
    if (!image_)
        return;
    image_->draw(context, imageRect(image_->size(), bounds(), contentMode()), tintColor());
}

} // namespace UIKit
