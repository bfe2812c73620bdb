/*
 * Keeps a label's text as one attributed string and lays it out to measure and draw it. Plain text
 * takes the label's font, colour and paragraph settings, while attributed text has missing fonts
 * and colours filled in and then sets the label's own fields from its first character. Later
 * changes to those settings are written into a copy of the string, followed by a redraw or, where
 * the size may change, a new measurement. Measuring, drawing and the truncation check all go
 * through layoutAt(), so they agree for the same width.
 */
#include "UIKit/UILabel.h"

#include "UIKit/NSMutableAttributedString.h"
#include "UIKit/NSMutableParagraphStyle.h"
#include "UIKit/Text/TextLayout.h"
#include "UIKit/UIFontMetrics.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"

#include <cmath>

namespace UIKit {

using Key = NSAttributedString::Key;

namespace {

// Rounds up so the measured size is not smaller than the text: at scale 2, 20.3 becomes 41 / 2 =
// 20.5.
CGFloat ceilToPixel(CGFloat value) {
    const CGFloat scale = UIScreen::main().scale();
    // Tolerate float noise so an exact 20.5 does not become 21.
    return std::ceil(value * scale - 1e-6) / scale;
}

// Gives the first character's attribute, or null if the string is empty, the key is absent or the
// value has another type. T must match the stored pointer type exactly, const included.
template <typename T> std::shared_ptr<T> valueAt0(const NSAttributedString& s, const Key& key) {
    if (s.length() == 0)
        return nullptr;
    auto value = s.attribute(key, 0);
    auto* typed = value ? std::get_if<std::shared_ptr<T>>(&*value) : nullptr;
    return typed ? *typed : nullptr;
}

// The most of a label's text anyone sees at once: its window, or the screen before it has one.
// Its text is laid out only that far (a label without a line limit ends there with an
// ellipsis), so a text of megabytes costs what a screenful does.
CGSize containerOf(const UIView& label) {
    const auto window = label.window();
    return window ? window->bounds().size : UIScreen::main().bounds().size;
}

} // namespace

// The text setters copy font_ and textColor_ into the string as they are, so these defaults must
// be in place before any text is set.
void UILabel::build() {
    UIView::build();
    font_ = UIFont::systemFont(17);
    textColor_ = UIColor::label();
    setUserInteractionEnabled(false);
}

// Both text setters store null for empty text, so a cleared label gives nullopt and not "".
std::optional<std::string> UILabel::text() const {
    if (!attributedText_)
        return std::nullopt;
    return attributedText_->string();
}

void UILabel::setText(std::optional<std::string> text) {
    if (!text || text->empty()) {
        attributedText_ = nullptr;
    } else {
        auto style = NSMutableParagraphStyle::make();
        style->setAlignment(textAlignment_);
        style->setLineBreakMode(lineBreakMode_);
        // The style is stored as a pointer to const because the code that reads it back asks for
        // exactly that type.
        attributedText_ = NSAttributedString::make(
            *text, {{Key::font, font_},
                    {Key::foregroundColor, textColor_},
                    {Key::paragraphStyle, std::shared_ptr<const NSParagraphStyle>(style)}});
    }
    textDidChange();
}

void UILabel::setAttributedText(std::shared_ptr<NSAttributedString> text) {
    if (!text || text->length() == 0) {
        attributedText_ = nullptr;
        textDidChange();
        return;
    }
    // Ranges without a font or colour get the label's; the label then reports the first
    // character's settings as its own.
    auto filled = text->mutableCopy();
    // Walks the caller's string while changing the copy, so the ranges stay stable and the
    // caller's string is left alone.
    text->enumerateAttributes({0, text->length()}, {}, [&](const auto& attributes, NSRange range, bool&) {
        if (!attributes.count(Key::font))
            filled->addAttribute(Key::font, font_, range);
        if (!attributes.count(Key::foregroundColor))
            filled->addAttribute(Key::foregroundColor, textColor_, range);
    });
    attributedText_ = filled;
    if (auto font = valueAt0<UIFont>(*filled, Key::font))
        font_ = font;
    if (auto color = valueAt0<UIColor>(*filled, Key::foregroundColor))
        textColor_ = color;
    // Paragraph styles are not filled in above, so text that starts without one leaves the label's
    // alignment and line-break mode as they were.
    if (auto style = valueAt0<const NSParagraphStyle>(*filled, Key::paragraphStyle)) {
        textAlignment_ = style->alignment();
        lineBreakMode_ = style->lineBreakMode();
    }
    textDidChange();
}

// Changes a copy and swaps it in, so a string already handed out by attributedText() does not
// change under its holder. Without text the setting lives only in the label's field until text
// arrives.
void UILabel::applyToWholeString(const Key& key, NSAttributedString::Value value) {
    if (!attributedText_)
        return;
    auto copy = attributedText_->mutableCopy();
    copy->addAttribute(key, std::move(value), {0, copy->length()});
    attributedText_ = copy;
}

// Goes range by range instead of putting one style over the whole string, so each range keeps its
// other paragraph settings and only alignment and line-break mode are replaced.
void UILabel::applyParagraphSetting() {
    if (!attributedText_)
        return;
    auto copy = attributedText_->mutableCopy();
    attributedText_->enumerateAttributes(
        {0, copy->length()}, {}, [&](const auto& attributes, NSRange range, bool&) {
            std::shared_ptr<NSMutableParagraphStyle> style;
            const auto it = attributes.find(Key::paragraphStyle);
            auto* existing = it == attributes.end()
                                 ? nullptr
                                 : std::get_if<std::shared_ptr<const NSParagraphStyle>>(&it->second);
            style = existing && *existing ? (*existing)->mutableCopy() : NSMutableParagraphStyle::make();
            style->setAlignment(textAlignment_);
            style->setLineBreakMode(lineBreakMode_);
            copy->addAttribute(Key::paragraphStyle, std::shared_ptr<const NSParagraphStyle>(style), range);
        });
    attributedText_ = copy;
}

// Null brings back the default 17-point system font.
void UILabel::setFont(std::shared_ptr<UIFont> font) {
    font_ = font ? std::move(font) : UIFont::systemFont(17);
    applyToWholeString(Key::font, font_);
    textDidChange();
}

void UILabel::setTextColor(std::shared_ptr<UIColor> color) {
    textColor_ = color ? std::move(color) : UIColor::label();
    applyToWholeString(Key::foregroundColor, textColor_);
    // Colour does not affect the measured size, so a redraw is enough here.
    setNeedsDisplay();
}

void UILabel::setTextAlignment(NSTextAlignment alignment) {
    textAlignment_ = alignment;
    applyParagraphSetting();
    setNeedsDisplay();
}

void UILabel::setLineBreakMode(NSLineBreakMode mode) {
    lineBreakMode_ = mode;
    applyParagraphSetting();
    // Unlike alignment, the break mode can change where lines end and so the size, which calls for
    // a new measurement.
    textDidChange();
}

void UILabel::setNumberOfLines(int lines) {
    // Negative counts become 0, which means no line limit.
    numberOfLines_ = std::max(lines, 0);
    textDidChange();
}

void UILabel::setPreferredMaxLayoutWidth(CGFloat width) {
    preferredMaxLayoutWidth_ = width;
    // Only the intrinsic size uses this width; drawing uses the bounds, so no redraw is needed.
    invalidateIntrinsicContentSize();
}

void UILabel::setEnabled(bool enabled) {
    enabled_ = enabled;
    setNeedsDisplay();
}

void UILabel::setAdjustsFontSizeToFitWidth(bool adjusts) {
    adjustsFontSizeToFitWidth_ = adjusts;
    textDidChange();
}

void UILabel::setMinimumScaleFactor(CGFloat factor) {
    // 0 means no minimum was set; displayText() then uses 0.01 as its floor.
    minimumScaleFactor_ = std::clamp(factor, 0.0, 1.0);
    textDidChange();
}

void UILabel::textDidChange() {
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
    setNeedsLayout();
}

// Returns the stored string unless a single line has to shrink to fit. A width of 0 means
// unconstrained, so nothing shrinks then.
std::shared_ptr<NSAttributedString> UILabel::displayText(CGFloat width) const {
    if (!attributedText_ || !adjustsFontSizeToFitWidth_ || numberOfLines_ != 1 || !(width > 0))
        return attributedText_;
    // One line that is too wide shrinks its fonts, down to the minimum scale factor.
    const CGFloat natural =
        TextLayout::make(*attributedText_, {.container = containerOf(*this)})->size().width;
    if (natural <= width)
        return attributedText_;
    // With a natural width of 200, a width of 150 and a minimum of 0.5, the factor is 0.75 and a
    // 17-point font becomes 12.75. At a width of 50 the minimum wins, so the line stays too wide.
    const CGFloat factor = std::max(minimumScaleFactor_ > 0 ? minimumScaleFactor_ : 0.01, width / natural);
    auto scaled = attributedText_->mutableCopy();
    attributedText_->enumerateAttributes(
        {0, scaled->length()}, {}, [&](const auto& attributes, NSRange range, bool&) {
            // Scales each range's own font, so mixed sizes keep their proportions. The stored
            // string is untouched, and a wider label gets its full size back.
            const auto it = attributes.find(Key::font);
            if (it != attributes.end())
                if (auto* font = std::get_if<std::shared_ptr<UIFont>>(&it->second); font && *font)
                    scaled->addAttribute(Key::font, (*font)->withSize((*font)->pointSize() * factor), range);
        });
    return scaled;
}

// Null when there is no text, which each caller checks for.
std::shared_ptr<const TextLayout> UILabel::layoutAt(CGFloat width) const {
    auto text = displayText(width);
    if (!text)
        return nullptr;
    return TextLayout::make(*text, {width, numberOfLines_, containerOf(*this)});
}

CGSize UILabel::sizeThatFits(CGSize size) const {
    // Zero and negative widths both mean unconstrained.
    auto layout = layoutAt(size.width > 0 ? size.width : 0);
    if (!layout)
        return {};
    return {ceilToPixel(layout->size().width), ceilToPixel(layout->size().height)};
}

CGSize UILabel::intrinsicContentSize() const {
    // A single-line label ignores the preferred width. It is measured unconstrained, so it reports
    // its full size even when it may shrink to fit.
    const bool wraps = numberOfLines_ != 1 && preferredMaxLayoutWidth_ > 0;
    return sizeThatFits({wraps ? preferredMaxLayoutWidth_ : 0, 0});
}

CGFloat UILabel::intrinsicContentHeight(CGFloat forWidth) const {
    return sizeThatFits({forWidth, 0}).height;
}

std::shared_ptr<const TextLayout> UILabel::currentLayout() const {
    return layoutAt(bounds().size.width);
}

bool UILabel::isTruncated() const {
    auto layout = currentLayout();
    return layout && layout->isTruncated();
}

void UILabel::draw(cairo_t* context, const CGRect&) {
    auto layout = currentLayout();
    if (!layout)
        return;
    // Text shorter than the label is centred vertically, as the platform does.
    const CGRect box = bounds();
    // A 20-high text in a 40-high label starts 10 down. Text taller than the label starts at its
    // top edge instead of above it.
    const CGFloat y = box.origin.y + std::max<CGFloat>(0, (box.size.height - layout->size().height) / 2);
    layout->draw(context, {box.origin.x, y});
}

void UILabel::traitCollectionDidChange(const UITraitCollection& previous) {
    UIView::traitCollectionDidChange(previous);
    const UITraitCollection traits = traitCollection();
    if (traits.preferredContentSizeCategory() == previous.preferredContentSizeCategory())
        return;
    // Dynamic fonts (preferredFont, font metrics) follow the new category when asked to.
    if (adjustsFontForContentSizeCategory_ && font_->textStyle())
        setFont(UIFontMetrics(*font_->textStyle()).scaledFont(*font_->unscaledFont(), &traits));
    else
        textDidChange();
}

bool UILabel::isAccessibilityElement() const {
    return explicitAccessibilityElement().value_or(true);
}

std::string UILabel::accessibilityLabel() const {
    auto label = UIView::accessibilityLabel();
    // An assigned label wins; otherwise the text is read out.
    return label.empty() ? text().value_or("") : label;
}

UIAccessibilityTraits UILabel::accessibilityTraits() const {
    // Assigned traits replace the label's default.
    const auto assigned = UIView::accessibilityTraits();
    // none counts as not assigned, so a label set to none still reports staticText.
    return assigned == UIAccessibilityTraits::none ? UIAccessibilityTraits::staticText : assigned;
}

} // namespace UIKit
