/*
 * Assembles a table row from a content view, a glyph drawn with cairo and a hairline, and keeps
 * them placed. build() creates the subviews that the other methods use without a null check, so it
 * has to run before them. setAccessoryType pulls in the content view's trailing edge, and
 * layoutSubviews puts the glyph in the strip this frees. Text labels are made on request and tied
 * to the content view by constraints. Separator settings come from the table, but an inset set on
 * the cell itself wins.
 */
#include "UIKit/UITableViewCell.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIScreen.h"

#include <cairo.h>
#include <cmath>

namespace UIKit {

namespace {
// A chevron for disclosureIndicator, a tick in the tint colour for checkmark; the detail buttons
// draw an outlined "i".
class AccessoryGlyph : public UIView {
public:
    using UIView::UIView;
    // A plain field: whoever changes it must also ask for a redraw, as setAccessoryType does.
    UITableViewCell::AccessoryType type = UITableViewCell::AccessoryType::none;

    void draw(cairo_t* cr, const CGRect&) override {
        using Type = UITableViewCell::AccessoryType;
        const CGRect b = bounds();
        const CGFloat x = b.midX(), y = b.midY();
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        CGColor c = (type == Type::disclosureIndicator ? UIColor::tertiaryLabel() : tintColor())->cgColor();
        cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
        switch (type) {
        case Type::none:
            return;
        case Type::disclosureIndicator:
            cairo_set_line_width(cr, 2);
            // In a 34 × 44 glyph the centre is (17, 22), so the line runs (15, 16), (20, 22), (15,
            // 28).
            cairo_move_to(cr, x - 2, y - 6);
            cairo_line_to(cr, x + 3, y);
            cairo_line_to(cr, x - 2, y + 6);
            break;
        case Type::checkmark:
            cairo_set_line_width(cr, 2.2);
            cairo_move_to(cr, x - 6, y);
            cairo_line_to(cr, x - 2, y + 4.5);
            cairo_line_to(cr, x + 6, y - 5);
            break;
        case Type::detailButton:
        case Type::detailDisclosureButton:
            cairo_set_line_width(cr, 1.4);
            cairo_arc(cr, x, y, 9, 0, 2 * M_PI);
            // Stroking clears the path and uses the current width, so the ring must be finished
            // before the width changes to 2. The dot is filled, which is why this case returns
            // ahead of the shared stroke.
            cairo_stroke(cr);
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, x, y - 1);
            cairo_line_to(cr, x, y + 4.5);
            cairo_stroke(cr);
            cairo_arc(cr, x, y - 4.5, 1.2, 0, 2 * M_PI);
            cairo_fill(cr);
            return;
        }
        cairo_stroke(cr);
    }
};
} // namespace

UITableViewCell::UITableViewCell(CellStyle style, std::string reuseIdentifier)
    : UICollectionReusableView(CGRect{0, 0, 320, 44}), style_(style) {
    setReuseIdentifier(std::move(reuseIdentifier));
}

void UITableViewCell::build() {
    UICollectionReusableView::build();
    // Kept so that setAccessoryType can move the content view's trailing edge.
    trailing_ = installContentView(contentView_);
    auto glyph = UIKit::make<AccessoryGlyph>();
    glyph->setUserInteractionEnabled(false);
    glyph->setHidden(true);
    accessoryGlyph_ = glyph;
    addSubview(accessoryGlyph_);
    separator_ = UIKit::make<UIView>();
    separator_->setUserInteractionEnabled(false);
    separator_->setBackgroundColor(UIColor::separator());
    separator_->setHidden(true);
    addSubview(separator_);
}

void UITableViewCell::layoutSubviews() {
    UICollectionReusableView::layoutSubviews();
    const CGRect b = bounds();
    accessoryGlyph_->setFrame({b.width() - accessoryWidth, 0, accessoryWidth, b.height()});
    const CGFloat scale = UIScreen::main().scale();
    // One device pixel: 0.5 points at scale 2. A scale of zero or less counts as 1, which avoids
    // dividing by zero.
    const CGFloat hairline = 1 / (scale > 0 ? scale : 1);
    separator_->setFrame({separatorInset_.left, b.height() - hairline,
                          std::max<CGFloat>(0, b.width() - separatorInset_.left - separatorInset_.right),
                          hairline});
    // Repeated at each layout so that subviews added since cannot cover them; the separator goes
    // last and ends up on top.
    bringSubviewToFront(accessoryGlyph_);
    bringSubviewToFront(separator_);
}

void UITableViewCell::setSeparatorInset(const UIEdgeInsets& insets) {
    ownSeparatorInset_ = true;
    separatorInset_ = insets;
    setNeedsLayout();
}

void UITableViewCell::applyTableSeparator(bool shown, const UIEdgeInsets& tableInset,
                                          std::shared_ptr<UIColor> color) {
    // Values are compared first, so placing a cell again with the same settings triggers no new
    // layout.
    if (!ownSeparatorInset_ && separatorInset_ != tableInset) {
        separatorInset_ = tableInset;
        setNeedsLayout();
    }
    // Equality means the state is wrong: hidden while wanted, or visible while not.
    if (separator_->isHidden() == shown)
        separator_->setHidden(!shown);
    if (separator_->backgroundColor() != color)
        separator_->setBackgroundColor(std::move(color));
}

std::shared_ptr<UILabel> UITableViewCell::makeLabel(bool detail) {
    auto label = UIKit::make<UILabel>();
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Must come before activation, since constraints need both views in one hierarchy.
    contentView_->addSubview(label);
    const bool stacked = style_ == CellStyle::subtitle;
    std::vector<std::shared_ptr<NSLayoutConstraint>> constraints{
        label->leadingAnchor().constraintEqualTo(contentView_->leadingAnchor(),
                                                 detail && !stacked ? 120 : 16),
        label->trailingAnchor().constraintLessThanOrEqualTo(contentView_->trailingAnchor(), -16),
    };
    // Stacked labels can drive the row's height: 20 and 16 points of text need 6 + 20 + 2 + 16 + 6
    // = 50.
    if (stacked) {
        constraints.push_back(
            detail ? label->bottomAnchor().constraintLessThanOrEqualTo(contentView_->bottomAnchor(), -6)
                   : label->topAnchor().constraintEqualTo(contentView_->topAnchor(), 6));
        // Without a text label to hang from, the detail label sits at a fixed 26, which equals 6 +
        // 18 + 2 for a text label 18 high.
        if (detail && textLabel_)
            constraints.push_back(label->topAnchor().constraintEqualTo(textLabel_->bottomAnchor(), 2));
        else if (detail)
            constraints.push_back(label->topAnchor().constraintEqualTo(contentView_->topAnchor(), 26));
    } else {
        constraints.push_back(label->centerYAnchor().constraintEqualTo(contentView_->centerYAnchor()));
    }
    NSLayoutConstraint::activate(constraints);
    return label;
}

std::shared_ptr<UILabel> UITableViewCell::textLabel() {
    if (!textLabel_)
        textLabel_ = makeLabel(false);
    return textLabel_;
}

// Null for the default style, so callers have to check.
std::shared_ptr<UILabel> UITableViewCell::detailTextLabel() {
    if (style_ == CellStyle::default_)
        return nullptr;
    if (!detailTextLabel_)
        detailTextLabel_ = makeLabel(true);
    return detailTextLabel_;
}

// Records the state only and ignores the animation flag; a subclass that changes its look
// overrides this.
void UITableViewCell::setSelected(bool selected, bool) {
    selected_ = selected;
}

void UITableViewCell::setHighlighted(bool highlighted, bool) {
    highlighted_ = highlighted;
}

void UITableViewCell::setAccessoryType(AccessoryType type) {
    accessoryType_ = type;
    trailing_->setConstant(type == AccessoryType::none ? 0 : -accessoryWidth);
    // The cast holds because accessoryGlyph_ is assigned only in build(), with an AccessoryGlyph.
    static_cast<AccessoryGlyph&>(*accessoryGlyph_).type = type;
    accessoryGlyph_->setHidden(type == AccessoryType::none);
    accessoryGlyph_->setNeedsDisplay();
}

void UITableViewCell::setBackgroundView(std::shared_ptr<UIView> view) {
    installBackgroundView(backgroundView_, std::move(view), 0);
}

// Selection, accessory, label texts and an own separator inset stay as they were, so the data
// source has to set what differs per row. The virtual call lets a subclass undo its highlighted
// look.
void UITableViewCell::prepareForReuse() {
    UICollectionReusableView::prepareForReuse();
    setHighlighted(false, false);
}

} // namespace UIKit
