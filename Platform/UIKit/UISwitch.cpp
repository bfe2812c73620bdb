/*
 * Draws a switch of a fixed 51 by 31 points with cairo and flips it when a touch ends inside. The
 * action registered in build calls setOn and then sends valueChanged itself, which is why setOn
 * called from code changes the state silently. The setters only store a value and ask for a
 * redraw; draw reads state and colours afresh.
 */
#include "UIKit/UISwitch.h"

#include <cairo.h>
#include <cmath>

namespace UIKit {

namespace {

// Two half circles joined by straight edges. The shape fills the height of the rect only if the
// radius is half of it, as 15.5 is for the 31 high track.
void fillRounded(cairo_t* cr, const CGRect& r, CGFloat radius, const CGColor& c) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, r.origin.x + r.size.width - radius, r.origin.y + radius, radius, -M_PI / 2, M_PI / 2);
    cairo_arc(cr, r.origin.x + radius, r.origin.y + radius, radius, M_PI / 2, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
    cairo_fill(cr);
}

} // namespace

void UISwitch::build() {
    UIControl::build();
    if (bounds().size == CGSize())
        setFrame({frame().origin, {51, 31}});
    // The switch holds this action, so capturing a shared pointer would keep it alive forever.
    std::weak_ptr<UIView> weak = sharedFromThis();
    addAction(
        [weak] {
            if (auto self = std::dynamic_pointer_cast<UISwitch>(weak.lock())) {
                self->setOn(!self->isOn(), true);
                self->sendActions(Event::valueChanged);
            }
        },
        Event::touchUpInside);
}

void UISwitch::setOn(bool on, bool) {
    if (on_ == on)
        return;
    on_ = on;
    setNeedsDisplay();
}

void UISwitch::setOnTintColor(std::shared_ptr<UIColor> color) {
    onTintColor_ = std::move(color);
    setNeedsDisplay();
}

void UISwitch::setThumbTintColor(std::shared_ptr<UIColor> color) {
    thumbTintColor_ = std::move(color);
    setNeedsDisplay();
}

void UISwitch::draw(cairo_t* cr, const CGRect&) {
    const CGRect track{bounds().origin, {51, 31}};
    const CGColor trackColor = on_ ? (onTintColor_ ? onTintColor_ : UIColor::systemGreen())->cgColor()
                                   : UIColor::systemGray5()->cgColor();
    fillRounded(cr, track, 15.5, trackColor);
    // On, the thumb runs from 22 to 49; off, from 2 to 29. Both leave a gap of 2 to the track's
    // end.
    const CGFloat x = track.origin.x + (on_ ? 51 - 29 : 2);
    const CGRect thumb{x, track.origin.y + 2, 27, 27};
    fillRounded(cr, thumb.offsetBy(0, 1), 13.5, {0, 0, 0, 0.12});
    fillRounded(cr, thumb, 13.5, (thumbTintColor_ ? thumbTintColor_ : UIColor::white())->cgColor());
    if (!isEnabled()) {
        cairo_rectangle(cr, track.origin.x, track.origin.y, 51, 31);
        // Takes away half the opacity of what is already drawn, fading track and thumb together.
        // The operator must go back to OVER, or later drawing on this context would erase too.
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
}

} // namespace UIKit
