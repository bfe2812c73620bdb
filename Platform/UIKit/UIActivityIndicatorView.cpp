/*
 * Draws a still spinner and ties its visibility to whether it is animating. build() sets the
 * starting colour, size and hidden state; after that, starting and stopping flip the animating
 * flag and show or hide the view. Style and colour changes ask for a redraw, and a style change
 * also invalidates the intrinsic size.
 */
#include "UIKit/UIActivityIndicatorView.h"

#include <cairo.h>
#include <cmath>

namespace UIKit {

void UIActivityIndicatorView::build() {
    UIView::build();
    color_ = UIColor::gray();
    setUserInteractionEnabled(false);
    // A size the creator has already set is kept.
    if (bounds().size == CGSize())
        setFrame({frame().origin, intrinsicContentSize()});
    setHidden(hidesWhenStopped_);
}

void UIActivityIndicatorView::setStyle(Style style) {
    style_ = style;
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

void UIActivityIndicatorView::setColor(std::shared_ptr<UIColor> color) {
    // Null falls back to gray because draw() dereferences color_ unchecked.
    color_ = color ? std::move(color) : UIColor::gray();
    setNeedsDisplay();
}

void UIActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    // While animating, the new value is just stored; stopAnimating() applies it.
    if (!animating_)
        setHidden(hides);
}

void UIActivityIndicatorView::startAnimating() {
    animating_ = true;
    setHidden(false);
    setNeedsDisplay();
}

void UIActivityIndicatorView::stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_)
        setHidden(true);
    setNeedsDisplay();
}

CGSize UIActivityIndicatorView::intrinsicContentSize() const {
    return style_ == Style::large ? CGSize{37, 37} : CGSize{20, 20};
}

void UIActivityIndicatorView::draw(cairo_t* cr, const CGRect&) {
    // Eight spokes fading round the circle; the picture is still, so screenshots are stable.
    const CGRect b = bounds();
    const CGFloat size = std::min(b.size.width, b.size.height);
    // At 20 points this gives outer 10, inner 4.5 and width 1.8. Spokes end at 9.1, so their round
    // caps reach exactly 10.
    const CGFloat outer = size / 2, inner = outer * 0.45, width = size * 0.09;
    const CGColor c = color_->cgColor();
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 8; ++i) {
        // Starts at twelve o'clock and goes clockwise, as y grows downwards.
        const double angle = -M_PI / 2 + i * M_PI / 4;
        cairo_move_to(cr, b.midX() + std::cos(angle) * inner, b.midY() + std::sin(angle) * inner);
        cairo_line_to(cr, b.midX() + std::cos(angle) * (outer - width / 2),
                      b.midY() + std::sin(angle) * (outer - width / 2));
        // Opacity falls from 1 for the first spoke to 0.3 for the last.
        cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha * (1 - i * 0.1));
        cairo_stroke(cr);
    }
}

} // namespace UIKit
