#include "Typorum/Elements/TypographyTextField.h"

#include "Typorum/Extensions/UITraitCollection+Typography.h"

#include <algorithm>

namespace Typorum {

using UIKit::CGRect;

UIKit::UIEdgeInsets& TypographyTextField::defaultInsets() {
    static UIKit::UIEdgeInsets insets;
    return insets;
}

void TypographyTextField::build() {
    UITextField::build();
    adjustFonts();
    adjustColors();
    adjustBreakpoint();
}

void TypographyTextField::setLayout(std::optional<TypographyLayout> layout) {
    layout_ = std::move(layout);
    invalidateIntrinsicContentSize();
}

void TypographyTextField::setTypography(Typography typography) {
    typography_ = std::move(typography);
    adjustFonts();
}

void TypographyTextField::setTextInsets(const UIKit::UIEdgeInsets& insets) {
    if (insets == textInsets_)
        return;
    textInsets_ = insets;
    invalidateIntrinsicContentSize();
}

void TypographyTextField::setMaximumPointSize(std::optional<CGFloat> size) {
    const bool changed = size != maximumPointSize_;
    maximumPointSize_ = size;
    if (changed && !typography_.isFixed())
        adjustFonts();
}

void TypographyTextField::setMaximumScaleFactor(std::optional<CGFloat> factor) {
    const bool changed = factor != maximumScaleFactor_;
    maximumScaleFactor_ = factor;
    if (changed && !typography_.isFixed())
        adjustFonts();
}

void TypographyTextField::setText(std::optional<std::string> text) {
    textSetMode_ = TextSetMode::text;
    sourceText_ = std::move(text);
    sourceAttributedText_ = nullptr;
    styleText(sourceText_);
}

void TypographyTextField::setAttributedText(std::shared_ptr<UIKit::NSAttributedString> text) {
    textSetMode_ = TextSetMode::attributedText;
    sourceAttributedText_ = std::move(text);
    sourceText_.reset();
    styleAttributedText(sourceAttributedText_);
}

void TypographyTextField::traitCollectionDidChange(const UIKit::UITraitCollection& previous) {
    UITextField::traitCollectionDidChange(previous);
    const auto traits = traitCollection();
    if (hasDifferentFontAppearance(traits, &previous))
        adjustFonts();
    if (traits.hasDifferentColorAppearance(previous))
        adjustColors();
    if (hasDifferentBreakpoint(traits, &previous))
        adjustBreakpoint();
}

void TypographyTextField::adjustFonts() {
    const auto traits = traitCollection();
    setLayout(typography().generateLayout(maximumScaleFactor(), maximumPointSize(), &traits));
    UITextField::setFont(layout()->font());
    restyleText();
}

void TypographyTextField::styleText(const std::optional<std::string>& text) {
    if (layout_ && text && layout_->needsStylingForSingleLine()) {
        UITextField::setAttributedText(layout_->styleText(*text, Typography::LineMode::single()));
    } else {
        UITextField::setAttributedText(nullptr);
        UITextField::setText(text);
    }
    shownText_ = UITextField::text();
    invalidateIntrinsicContentSize();
}

void TypographyTextField::styleAttributedText(const std::shared_ptr<UIKit::NSAttributedString>& text) {
    if (layout_ && text)
        UITextField::setAttributedText(layout_->styleAttributedText(*text, Typography::LineMode::single()));
    else
        UITextField::setAttributedText(text);
    shownText_ = UITextField::text();
    invalidateIntrinsicContentSize();
}

void TypographyTextField::restyleText() {
    if (UITextField::text() != shownText_) {
        // Typed by the user: that is the text now (its characters; the old styling is dropped so
        // the new layout applies in full).
        sourceText_ = UITextField::text();
        sourceAttributedText_ = UIKit::NSAttributedString::make(*sourceText_);
    }
    if (textSetMode_ == TextSetMode::text)
        styleText(sourceText_);
    else
        styleAttributedText(sourceAttributedText_);
}

UIKit::CGSize TypographyTextField::intrinsicContentSize() const {
    UIKit::CGSize size = UITextField::intrinsicContentSize();
    if (layout_)
        size.height = std::max(size.height, textInsets_.top + layout_->lineHeight() + textInsets_.bottom);
    return size;
}

CGRect TypographyTextField::inset(const CGRect& rect) const {
    return CGRect(rect.origin.x + textInsets_.left, rect.origin.y + textInsets_.top,
                  rect.size.width - (textInsets_.left + textInsets_.right),
                  rect.size.height - (textInsets_.top + textInsets_.bottom));
}

CGRect TypographyTextField::textRect(const CGRect& bounds) const {
    return inset(UITextField::textRect(bounds));
}

CGRect TypographyTextField::editingRect(const CGRect& bounds) const {
    return inset(UITextField::editingRect(bounds));
}

CGRect TypographyTextField::clearButtonRect(const CGRect& bounds) const {
    CGRect rect = UITextField::clearButtonRect(bounds);
    rect.origin.x -= textInsets_.right;
    return rect;
}

CGRect TypographyTextField::leftViewRect(const CGRect& bounds) const {
    CGRect rect = UITextField::leftViewRect(bounds);
    rect.origin.x += textInsets_.left;
    return rect;
}

CGRect TypographyTextField::rightViewRect(const CGRect& bounds) const {
    CGRect rect = UITextField::rightViewRect(bounds);
    rect.origin.x -= textInsets_.right;
    return rect;
}

} // namespace Typorum
