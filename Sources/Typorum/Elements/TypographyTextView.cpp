#include "Typorum/Elements/TypographyTextView.h"

#include "Typorum/Extensions/UITraitCollection+Typography.h"

namespace Typorum {

void TypographyTextView::build() {
    UITextView::build();
    setTextContainerInset(UIKit::UIEdgeInsets::zero());
    adjustFonts();
    adjustColors();
    adjustBreakpoint();
}

void TypographyTextView::setTypography(Typography typography) {
    typography_ = std::move(typography);
    adjustFonts();
}

void TypographyTextView::setMaximumPointSize(std::optional<CGFloat> size) {
    const bool changed = size != maximumPointSize_;
    maximumPointSize_ = size;
    if (changed && !typography_.isFixed())
        adjustFonts();
}

void TypographyTextView::setMaximumScaleFactor(std::optional<CGFloat> factor) {
    const bool changed = factor != maximumScaleFactor_;
    maximumScaleFactor_ = factor;
    if (changed && !typography_.isFixed())
        adjustFonts();
}

void TypographyTextView::setText(std::optional<std::string> text) {
    textSetMode_ = TextSetMode::text;
    sourceText_ = std::move(text);
    sourceAttributedText_ = nullptr;
    styleText(sourceText_);
}

void TypographyTextView::setAttributedText(std::shared_ptr<UIKit::NSAttributedString> text) {
    textSetMode_ = TextSetMode::attributedText;
    sourceAttributedText_ = std::move(text);
    sourceText_.reset();
    styleAttributedText(sourceAttributedText_);
}

void TypographyTextView::setTextAlignment(UIKit::NSTextAlignment alignment) {
    const auto old = textAlignment();
    UITextView::setTextAlignment(alignment);
    if (textAlignment() != old)
        restyleText();
}

void TypographyTextView::traitCollectionDidChange(const UIKit::UITraitCollection& previous) {
    UITextView::traitCollectionDidChange(previous);
    const auto traits = traitCollection();
    if (hasDifferentFontAppearance(traits, &previous))
        adjustFonts();
    if (traits.hasDifferentColorAppearance(previous))
        adjustColors();
    if (hasDifferentBreakpoint(traits, &previous))
        adjustBreakpoint();
}

void TypographyTextView::adjustFonts() {
    const auto traits = traitCollection();
    setLayout(typography().generateLayout(maximumScaleFactor(), maximumPointSize(), &traits));
    UITextView::setFont(layout()->font());
    restyleText();
}

Typography::LineMode TypographyTextView::lineMode() const {
    // No line-break mode: the layout's paragraph style keeps word wrapping.
    return Typography::LineMode::multi(textAlignment());
}

void TypographyTextView::styleText(const std::optional<std::string>& text) {
    if (layout_ && text) {
        UITextView::setAttributedText(layout_->styleText(*text, lineMode()));
    } else {
        UITextView::setAttributedText(nullptr);
        UITextView::setText(text);
    }
    shownText_ = UITextView::text();
    invalidateIntrinsicContentSize();
}

void TypographyTextView::styleAttributedText(const std::shared_ptr<UIKit::NSAttributedString>& text) {
    if (layout_ && text)
        UITextView::setAttributedText(layout_->styleAttributedText(*text, lineMode()));
    else
        UITextView::setAttributedText(text);
    shownText_ = UITextView::text();
    invalidateIntrinsicContentSize();
}

void TypographyTextView::restyleText() {
    if (UITextView::text() != shownText_) {
        // Typed by the user: that is the text now (its characters; the old styling is dropped so
        // the new layout applies in full).
        sourceText_ = UITextView::text();
        sourceAttributedText_ = UIKit::NSAttributedString::make(*sourceText_);
    }
    if (textSetMode_ == TextSetMode::text)
        styleText(sourceText_);
    else
        styleAttributedText(sourceAttributedText_);
}

} // namespace Typorum
