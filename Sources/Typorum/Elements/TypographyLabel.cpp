#include "Typorum/Elements/TypographyLabel.h"

namespace Typorum {

void TypographyLabel::build() {
    UILabel::build();
    setAdjustsFontForContentSizeCategory(true);
    adjustFonts();
    adjustColors();
    adjustBreakpoint();
}

void TypographyLabel::setTypography(Typography typography) {
    styling_.typography = std::move(typography);
    adjustFonts();
}

void TypographyLabel::setMaximumPointSize(std::optional<CGFloat> size) {
    if (styling_.setCap(styling_.maximumPointSize, size))
        adjustFonts();
}

void TypographyLabel::setMaximumScaleFactor(std::optional<CGFloat> factor) {
    if (styling_.setCap(styling_.maximumScaleFactor, factor))
        adjustFonts();
}

void TypographyLabel::setText(std::optional<std::string> text) {
    styling_.recordText(std::move(text));
    styleText(styling_.sourceText);
}

void TypographyLabel::setAttributedText(std::shared_ptr<UIKit::NSAttributedString> text) {
    styling_.recordAttributedText(std::move(text));
    styleAttributedText(styling_.sourceAttributedText);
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
    dispatchTraitChange(
        traitCollection(), previous, [this] { adjustFonts(); }, [this] { adjustColors(); },
        [this] { adjustBreakpoint(); });
}

void TypographyLabel::adjustFonts() {
    setLayout(styling_.generateLayout(traitCollection()));
    UILabel::setFont(layout()->font());
    restyleText();
}

Typography::LineMode TypographyLabel::lineMode() const {
    return Typography::LineMode::multi(textAlignment(), lineBreakMode());
}

void TypographyLabel::styleText(const std::optional<std::string>& text) {
    if (layout() && text) {
        UILabel::setAttributedText(layout()->styleText(*text, lineMode()));
    } else {
        UILabel::setAttributedText(nullptr);
        UILabel::setText(text);
    }
    invalidateIntrinsicContentSize();
}

void TypographyLabel::styleAttributedText(const std::shared_ptr<UIKit::NSAttributedString>& text) {
    if (layout() && text)
        UILabel::setAttributedText(layout()->styleAttributedText(*text, lineMode()));
    else
        UILabel::setAttributedText(text);
    invalidateIntrinsicContentSize();
}

void TypographyLabel::restyleText() {
    if (styling_.textSetMode == TypographyStyling::TextSetMode::text)
        styleText(styling_.sourceText);
    else
        styleAttributedText(styling_.sourceAttributedText);
}

} // namespace Typorum
