/*
 * Draws a horizontal bar as two rectangles, the track first and the progress over it. Setters
 * store their value and ask for a redraw, and drawing picks the fallback colours.
 */
#include "UIKit/UIProgressView.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace UIKit {

void UIProgressView::build() {
    UIView::build();
    setUserInteractionEnabled(false);
}

void UIProgressView::setProgress(float progress, bool) {
    // NaN needs its own test because clamp's comparisons are all false for it and would let it
    // through into the drawing width.
    progress_ = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    setNeedsDisplay();
}

void UIProgressView::setProgressTintColor(std::shared_ptr<UIColor> color) {
    progressTintColor_ = std::move(color);
    setNeedsDisplay();
}

void UIProgressView::setTrackTintColor(std::shared_ptr<UIColor> color) {
    trackTintColor_ = std::move(color);
    setNeedsDisplay();
}

CGSize UIProgressView::intrinsicContentSize() const {
    // Only the height is fixed; the width is left to layout.
    return {noIntrinsicMetric, style_ == Style::bar ? 2.5 : 4};
}

void UIProgressView::draw(cairo_t* cr, const CGRect&) {
    const CGRect b = bounds();
    const std::shared_ptr<UIColor> track =
        trackTintColor_ ? trackTintColor_
                        : (style_ == Style::bar ? UIColor::clear() : UIColor::systemGray5());
    const CGColor t = track->cgColor();
    cairo_rectangle(cr, b.origin.x, b.origin.y, b.size.width, b.size.height);
    cairo_set_source_rgba(cr, t.red, t.green, t.blue, t.alpha);
    cairo_fill(cr);
    // Without its own tint the fill takes the view's inherited tint. At 0.25 in a bar 200 points
    // wide, it covers the left 50 points.
    const CGColor p = (progressTintColor_ ? progressTintColor_ : tintColor())->cgColor();
    cairo_rectangle(cr, b.origin.x, b.origin.y, b.size.width * progress_, b.size.height);
    cairo_set_source_rgba(cr, p.red, p.green, p.blue, p.alpha);
    cairo_fill(cr);
}

std::string UIProgressView::accessibilityValue() const {
    // Rounds to the nearest whole percent, so 0.426 reads as "43%".
    return std::to_string(static_cast<int>(std::lround(progress_ * 100))) + "%";
}

} // namespace UIKit
