/*
 * Keeps a list cell's disclosure mark in step with its accessories and its expanded state. Both
 * setters end in updateAccessoryView, which takes the first shown accessory, hands its colour and
 * the state to the mark and moves the content's trailing edge. The layout pass then gives the mark
 * that same width. build() has to run first, since it creates the mark the others use.
 */
#include "UIKit/UICollectionViewListCell.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIColor.h"

#include <cairo.h>

namespace UIKit {

namespace {
// A chevron in its colour, turned down while the row is expanded.
class DisclosureMark : public UIView {
public:
    using UIView::UIView;
    bool expanded = false;
    std::shared_ptr<UIColor> color;

    void draw(cairo_t* cr, const CGRect&) override {
        const CGRect b = bounds();
        const CGFloat x = b.midX(), y = b.midY();
        // Without a colour from the accessory the mark takes the view's tint.
        const CGColor c = (color ? color : tintColor())->cgColor();
        cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Both shapes are drawn around the centre: expanded is 12 wide and 5 high with its tip at
        // the bottom, collapsed is 5 wide and 12 high with its tip at the right.
        if (expanded) {
            cairo_move_to(cr, x - 6, y - 2);
            cairo_line_to(cr, x, y + 3);
            cairo_line_to(cr, x + 6, y - 2);
        } else {
            cairo_move_to(cr, x - 2, y - 6);
            cairo_line_to(cr, x + 3, y);
            cairo_line_to(cr, x - 2, y + 6);
        }
        cairo_stroke(cr);
    }
};
} // namespace

void UICollectionViewListCell::build() {
    UICollectionViewCell::build();
    auto mark = UIKit::make<DisclosureMark>();
    mark->setUserInteractionEnabled(false);
    // Hidden until an accessory that is shown arrives through updateAccessoryView.
    mark->setHidden(true);
    mark->setBackgroundColor(UIColor::clear());
    mark_ = mark;
    addSubview(mark_);
}

void UICollectionViewListCell::setAccessories(std::vector<UICellAccessory> accessories) {
    accessories_ = std::move(accessories);
    updateAccessoryView();
}

const UICellAccessory* UICollectionViewListCell::outlineDisclosure() const {
    // The first shown accessory wins; later ones add neither width nor a mark. The pointer goes
    // into accessories_, so it is good only until the next setAccessories.
    for (const auto& accessory : accessories_)
        if (accessory.isShown())
            return &accessory;
    return nullptr;
}

CGRect UICollectionViewListCell::outlineDisclosureFrame() const {
    return mark_ && !mark_->isHidden() ? mark_->frame() : CGRect();
}

CGFloat UICollectionViewListCell::accessoryWidth() const {
    const UICellAccessory* shown = outlineDisclosure();
    return shown ? shown->outlineOptions().reservedLayoutWidth.value_or(defaultAccessoryWidth) : 0;
}

void UICollectionViewListCell::setOutlineExpanded(bool expanded) {
    outlineExpanded_ = expanded;
    updateAccessoryView();
}

void UICollectionViewListCell::updateAccessoryView() {
    auto* mark = static_cast<DisclosureMark*>(mark_.get());
    const UICellAccessory* shown = outlineDisclosure();
    mark->setHidden(!shown);
    mark->expanded = outlineExpanded_;
    mark->color = shown ? shown->outlineOptions().tintColor : nullptr;
    // Negative because the content's edge moves inwards: a default accessory gives -36, none gives
    // 0.
    if (contentTrailing_)
        contentTrailing_->setConstant(-accessoryWidth());
    mark->setNeedsDisplay();
    setNeedsLayout();
}

void UICollectionViewListCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    const CGFloat width = accessoryWidth();
    const CGRect b = bounds();
    // Flush with the right edge at full height: a cell 320 wide with the default 36 puts the mark
    // at x = 284.
    mark_->setFrame(CGRect(b.width() - width, 0, width, b.height()));
}

} // namespace UIKit
