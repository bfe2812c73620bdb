/*
 * Keeps a button's content per control state and shows the entry for the current state in a label
 * and an image view. Setters write a table and call updateContent(), which looks up the values for
 * state(), pushes them into the two subviews and marks size, layout and drawing as stale. State
 * changes and tint changes take the same path, so the subviews follow from the tables and the
 * state. Later layoutSubviews() places the two views and draw() paints the background image. The
 * subviews come from build(), which has to run before the button is measured or laid out.
 */
#include "UIKit/UIButton.h"

#include "UIKit/NSAttributedString.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

#include <algorithm>

namespace UIKit {

namespace {

constexpr unsigned normalKey = 0;

// A state is a set of bits, so a combination such as selected and disabled has a table key of its
// own.
unsigned key(UIControl::State state) {
    return static_cast<unsigned>(state);
}

template <typename T> void store(std::map<unsigned, T>& table, UIControl::State state, T value) {
    if (value)
        table[key(state)] = std::move(value);
    else
        table.erase(key(state)); // a cleared state falls back to normal again
}

// Offset of a rectangle by edge insets under an alignment: centred content moves by half the
// difference, content pinned to an edge by that edge's inset.
CGFloat insetShift(CGFloat leading, CGFloat trailing, int alignment /* -1 leading, 0 centre, 1 trailing */) {
    // With insets of 10 leading and 4 trailing the shift is 10 when pinned to the leading edge, -4
    // at the trailing edge and 3 when centred.
    return alignment < 0 ? leading : alignment > 0 ? -trailing : (leading - trailing) / 2;
}

// The opacity of a disabled button's faded title and image.
constexpr CGFloat disabledContentAlpha = 0.4;

// A disabled button whose disabled state would be drawn exactly like its enabled one (the same
// title colour, image and background image) fades its title and image, so it never looks
// tappable; one with a disabled look of its own keeps that look.
bool looksEnabledWhenDisabled(const UIButton& button) {
    const auto state = button.state();
    // Only the disabled bit is removed, so a selected button is compared with its enabled but
    // still selected look.
    const auto enabled =
        static_cast<UIControl::State>(static_cast<unsigned>(state) & ~unsigned(UIControl::State::disabled));
    // A custom button with nothing set for disabled finds the same entries twice and fades. A
    // system button without title colours compares grey with its tint, so it normally keeps full
    // opacity.
    const auto color = button.titleColor(state), enabledColor = button.titleColor(enabled);
    // Colours may match by value, but images match only when they are the same object.
    return (color == enabledColor || (color && enabledColor && *color == *enabledColor)) &&
           button.image(state) == button.image(enabled) &&
           button.backgroundImage(state) == button.backgroundImage(enabled);
}

} // namespace

std::shared_ptr<UIButton> UIButton::make(ButtonType type) {
    return UIKit::make<UIButton>(type);
}

void UIButton::build() {
    UIControl::build();
    // The image view is made before the label because updateContent() takes a non-null titleLabel_
    // as the sign that both exist.
    imageView_ = UIKit::make<UIImageView>();
    imageView_->setContentMode(UIViewContentMode::center);
    titleLabel_ = UIKit::make<UILabel>();
    titleLabel_->setFont(UIFont::systemFont(15));
    titleLabel_->setLineBreakMode(NSLineBreakMode::byTruncatingMiddle);
    addSubview(imageView_);
    addSubview(titleLabel_);
    updateContent();
}

// Tries the exact key, then normal, then gives an empty value. The single bits of a combined state
// aren't tried: when selected and highlighted are both on, an entry for selected alone isn't used.
template <typename T> T UIButton::lookup(const std::map<unsigned, T>& table, State state) {
    if (auto it = table.find(key(state)); it != table.end())
        return it->second;
    if (auto it = table.find(normalKey); it != table.end())
        return it->second;
    return T{};
}

void UIButton::setTitle(std::optional<std::string> title, State state) {
    store(titles_, state, std::move(title));
    updateContent();
}
void UIButton::setAttributedTitle(std::shared_ptr<NSAttributedString> title, State state) {
    store(attributedTitles_, state, std::move(title));
    updateContent();
}
void UIButton::setTitleColor(std::shared_ptr<UIColor> color, State state) {
    store(titleColors_, state, std::move(color));
    updateContent();
}
void UIButton::setImage(std::shared_ptr<UIImage> image, State state) {
    store(images_, state, std::move(image));
    updateContent();
}
void UIButton::setBackgroundImage(std::shared_ptr<UIImage> image, State state) {
    store(backgroundImages_, state, std::move(image));
    updateContent();
}

std::optional<std::string> UIButton::title(State state) const {
    return lookup(titles_, state);
}
std::shared_ptr<NSAttributedString> UIButton::attributedTitle(State state) const {
    return lookup(attributedTitles_, state);
}
std::shared_ptr<UIImage> UIButton::image(State state) const {
    return lookup(images_, state);
}
std::shared_ptr<UIImage> UIButton::backgroundImage(State state) const {
    return lookup(backgroundImages_, state);
}

std::shared_ptr<UIColor> UIButton::titleColor(State state) const {
    // A colour set for normal also answers for disabled here, so the grey below is reached only
    // when neither state has one.
    if (auto color = lookup(titleColors_, state))
        return color;
    if (type_ == ButtonType::custom)
        return UIColor::white();
    return contains(state, State::disabled) ? UIColor::systemGray() : tintColor();
}

std::optional<std::string> UIButton::currentTitle() const {
    return title(state());
}
std::shared_ptr<NSAttributedString> UIButton::currentAttributedTitle() const {
    return attributedTitle(state());
}
std::shared_ptr<UIColor> UIButton::currentTitleColor() const {
    return titleColor(state());
}
std::shared_ptr<UIImage> UIButton::currentImage() const {
    return image(state());
}
std::shared_ptr<UIImage> UIButton::currentBackgroundImage() const {
    return backgroundImage(state());
}

void UIButton::updateContent() {
    if (!titleLabel_)
        return;
    titleLabel_->setTextColor(currentTitleColor());
    if (auto attributed = currentAttributedTitle())
        titleLabel_->setAttributedText(attributed);
    else
        titleLabel_->setText(currentTitle());
    imageView_->setImage(currentImage());
    // Read back from the label, so this must come after the text has been set.
    titleLabel_->setHidden(!titleLabel_->text());
    // Hidden has to follow a missing image: intrinsicContentSize() and layoutSubviews() call
    // image()->size() whenever the view isn't hidden.
    imageView_->setHidden(!imageView_->image());
    // The system button fades its content while pressed; a disabled button that would look
    // enabled fades it too.
    CGFloat alpha = type_ != ButtonType::custom && isHighlighted() ? 0.2 : 1;
    // Replaces the pressed fade instead of multiplying it: a disabled button that is still
    // highlighted ends at 0.4, not 0.08.
    if (!isEnabled() && looksEnabledWhenDisabled(*this))
        alpha = disabledContentAlpha;
    titleLabel_->setAlpha(alpha);
    imageView_->setAlpha(alpha);
    // New content can change the size, the positions and the background painted by draw(), so all
    // three are marked stale.
    invalidateIntrinsicContentSize();
    setNeedsLayout();
    setNeedsDisplay();
}

void UIButton::setContentEdgeInsets(const UIEdgeInsets& insets) {
    contentEdgeInsets_ = insets;
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}
void UIButton::setTitleEdgeInsets(const UIEdgeInsets& insets) {
    // Title insets only shift the label and don't count in the intrinsic size, so a new layout is
    // enough.
    titleEdgeInsets_ = insets;
    setNeedsLayout();
}
void UIButton::setImageEdgeInsets(const UIEdgeInsets& insets) {
    imageEdgeInsets_ = insets;
    setNeedsLayout();
}

void UIButton::setEnabled(bool enabled) {
    // The base call comes first because updateContent() reads the new state; the selected and
    // highlighted setters keep the same order.
    UIControl::setEnabled(enabled);
    updateContent();
}
void UIButton::setSelected(bool selected) {
    UIControl::setSelected(selected);
    updateContent();
}
void UIButton::setHighlighted(bool highlighted) {
    UIControl::setHighlighted(highlighted);
    updateContent();
}
void UIButton::setContentHorizontalAlignment(ContentHorizontalAlignment alignment) {
    UIControl::setContentHorizontalAlignment(alignment);
    setNeedsLayout();
}
void UIButton::setContentVerticalAlignment(ContentVerticalAlignment alignment) {
    UIControl::setContentVerticalAlignment(alignment);
    setNeedsLayout();
}
void UIButton::tintColorDidChange() {
    updateContent();
}

CGSize UIButton::titleSize(CGFloat availableWidth) const {
    if (titleLabel_->isHidden())
        return {};
    const bool wraps = titleLabel_->numberOfLines() != 1;
    CGSize size = titleLabel_->sizeThatFits({wraps ? availableWidth : 0, 0});
    // A one-line title measuring 120 with 80 available is cut to 80. intrinsicContentSize() passes
    // 0 to ask for the size without this cap.
    if (availableWidth > 0)
        size.width = std::min(size.width, availableWidth);
    return size;
}

CGSize UIButton::intrinsicContentSize() const {
    const CGSize image = imageView_->isHidden() ? CGSize{} : imageView_->image()->size();
    const CGSize title = titleSize(0);
    // A 20 by 20 image, a 60 by 18 title and insets of 10 at the sides and 5 above and below give
    // 100 by 30. A background image of 120 by 28 then widens that to 120 by 30.
    CGSize size{image.width + title.width + contentEdgeInsets_.left + contentEdgeInsets_.right,
                std::max(image.height, title.height) + contentEdgeInsets_.top + contentEdgeInsets_.bottom};
    if (auto background = currentBackgroundImage())
        size = {std::max(size.width, background->size().width),
                std::max(size.height, background->size().height)};
    return size;
}

CGSize UIButton::sizeThatFits(CGSize) const {
    return intrinsicContentSize();
}

void UIButton::layoutSubviews() {
    UIControl::layoutSubviews();
    const CGRect b = bounds();
    // Insets larger than the button leave an empty area, not one of negative size.
    const CGRect content{
        b.origin.x + contentEdgeInsets_.left, b.origin.y + contentEdgeInsets_.top,
        std::max<CGFloat>(0, b.size.width - contentEdgeInsets_.left - contentEdgeInsets_.right),
        std::max<CGFloat>(0, b.size.height - contentEdgeInsets_.top - contentEdgeInsets_.bottom)};
    const CGSize image = imageView_->isHidden() ? CGSize{} : imageView_->image()->size();
    CGSize title = titleSize(std::max<CGFloat>(0, content.size.width - image.width));

    int horizontal = 0;
    CGFloat x = 0;
    switch (contentHorizontalAlignment()) {
    case ContentHorizontalAlignment::left:
    case ContentHorizontalAlignment::leading:
        horizontal = -1;
        break;
    case ContentHorizontalAlignment::right:
    case ContentHorizontalAlignment::trailing:
        horizontal = 1;
        break;
    case ContentHorizontalAlignment::fill:
        // Fill keeps the image at its own width, pins it left and gives the title all the width
        // that remains.
        horizontal = -1;
        if (!titleLabel_->isHidden())
            title.width = std::max<CGFloat>(0, content.size.width - image.width);
        break;
    case ContentHorizontalAlignment::center:
        break;
    }
    const CGFloat total = image.width + title.width;
    // In a content area from 0 to 200, a 20 wide image and a 60 wide title start at 0, 60 or 120
    // for left, centre and right.
    x = horizontal < 0   ? content.minX()
        : horizontal > 0 ? content.maxX() - total
                         : content.midX() - total / 2;

    int vertical = 0;
    // Returns the top edge for one view and has two side effects: it sets vertical, which the
    // insetShift() calls below need, and under fill it rewrites height to the full content height.
    // Both calls see the same alignment, so they leave the same value in vertical.
    auto yFor = [&](CGFloat& height) {
        switch (contentVerticalAlignment()) {
        case ContentVerticalAlignment::top:
            vertical = -1;
            return content.minY();
        case ContentVerticalAlignment::bottom:
            vertical = 1;
            return content.maxY() - height;
        case ContentVerticalAlignment::fill:
            vertical = -1;
            height = content.size.height;
            return content.minY();
        case ContentVerticalAlignment::center:
            break;
        }
        return content.midY() - height / 2;
    };
    CGFloat imageHeight = image.height, titleHeight = title.height;
    const CGFloat imageY = yFor(imageHeight), titleY = yFor(titleHeight);
    imageView_->setFrame({x + insetShift(imageEdgeInsets_.left, imageEdgeInsets_.right, horizontal),
                          imageY + insetShift(imageEdgeInsets_.top, imageEdgeInsets_.bottom, vertical),
                          image.width, imageHeight});
    // The label starts where the image's unshifted slot ends, so image insets never move the
    // title.
    titleLabel_->setFrame(
        {x + image.width + insetShift(titleEdgeInsets_.left, titleEdgeInsets_.right, horizontal),
         titleY + insetShift(titleEdgeInsets_.top, titleEdgeInsets_.bottom, vertical), title.width,
         titleHeight});
}

void UIButton::draw(cairo_t* context, const CGRect&) {
    // Covers the whole bounds, content insets included. The fades in updateContent() set the alpha
    // of the two subviews only, so they don't reach this image.
    if (auto background = currentBackgroundImage())
        background->draw(context, bounds(), tintColor());
}

std::string UIButton::accessibilityLabel() const {
    auto label = UIControl::accessibilityLabel();
    // A non-empty label from the base class wins; otherwise the shown title is used, attributed
    // before plain as in updateContent().
    if (!label.empty())
        return label;
    if (auto attributed = currentAttributedTitle())
        return attributed->string();
    return currentTitle().value_or("");
}

} // namespace UIKit
