#include "Typorum/Elements/TypographyLabel.h"

#include "Typorum/Extensions/UITraitCollection+Typography.h"

namespace Typorum {

void TypographyLabel::build() {
    UILabel::build();
    setAdjustsFontForContentSizeCategory(true);
    adjustFonts();
    adjustColors();
    adjustBreakpoint();
}

void TypographyLabel::setTypography(Typography typography) {
    typography_ = std::move(typography);
    adjustFonts();
}

void TypographyLabel::setMaximumPointSize(std::optional<CGFloat> size) {
    const bool changed = size != maximumPointSize_;
    maximumPointSize_ = size;
    if (changed && !typography_.isFixed())
        adjustFonts();
}

void TypographyLabel::setMaximumScaleFactor(std::optional<CGFloat> factor) {
    const bool changed = factor != maximumScaleFactor_;
    maximumScaleFactor_ = factor;
    if (changed && !typography_.isFixed())
        adjustFonts();
}

void TypographyLabel::setText(std::optional<std::string> text) {
    textSetMode_ = TextSetMode::text;
    sourceText_ = std::move(text);
    sourceAttributedText_ = nullptr;
    styleText(sourceText_);
}

void TypographyLabel::setAttributedText(std::shared_ptr<UIKit::NSAttributedString> text) {
    textSetMode_ = TextSetMode::attributedText;
    sourceAttributedText_ = std::move(text);
    sourceText_.reset();
    styleAttributedText(sourceAttributedText_);
}

void TypographyLabel::setTextAlignment(UIKit::NSTextAlignment alignment) {
    const auto old = textAlignment();
    UILabel::setTextAlignment(alignment);
    if (textAlignment() != old)
        restyleText();
}

void TypographyLabel::setLineBreakMode(UIKit::NSLineBreakMode mode) {
    const auto old = lineBreakMode();
    UILabel::setLineBreakMode(mode);
    if (lineBreakMode() != old)
        restyleText();
}

void TypographyLabel::traitCollectionDidChange(const UIKit::UITraitCollection& previous) {
    UILabel::traitCollectionDidChange(previous);
    const auto traits = traitCollection();
    if (hasDifferentFontAppearance(traits, &previous))
        adjustFonts();
    if (traits.hasDifferentColorAppearance(previous))
        adjustColors();
    if (hasDifferentBreakpoint(traits, &previous))
        adjustBreakpoint();
}

void TypographyLabel::adjustFonts() {
    const auto traits = traitCollection();
    setLayout(typography().generateLayout(maximumScaleFactor(), maximumPointSize(), &traits));
    UILabel::setFont(layout()->font());
    restyleText();
}

Typography::LineMode TypographyLabel::lineMode() const {
    return Typography::LineMode::multi(textAlignment(), lineBreakMode());
}

void TypographyLabel::styleText(const std::optional<std::string>& text) {
    if (layout_ && text) {
        UILabel::setAttributedText(layout_->styleText(*text, lineMode()));
    } else {
        UILabel::setAttributedText(nullptr);
        UILabel::setText(text);
    }
    invalidateIntrinsicContentSize();
}

void TypographyLabel::styleAttributedText(const std::shared_ptr<UIKit::NSAttributedString>& text) {
    if (layout_ && text)
        UILabel::setAttributedText(layout_->styleAttributedText(*text, lineMode()));
    else
        UILabel::setAttributedText(text);
    invalidateIntrinsicContentSize();
}

void TypographyLabel::restyleText() {
    if (textSetMode_ == TextSetMode::text)
        styleText(sourceText_);
    else
        styleAttributedText(sourceAttributedText_);
}

} // namespace Typorum
