/*
 * Shows text in a typography while the styled result stays apart from what the caller gave. Both
 * text setters record their argument in styling_, which also notes which setter came last, and
 * then style it; restyleText() repeats the styling from that record. Styled text reaches UILabel
 * by qualified call, because the overrides here would record it as the caller's text and a later
 * restyle would style it twice.
 */
#include "Typorum/Elements/TypographyLabel.h"

namespace Typorum {

void TypographyLabel::build() {
    UILabel::build();
    setAdjustsFontForContentSizeCategory(true);
    styleAtBuild();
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
    // The alignment is written into the styled text through lineMode(), so a changed value needs a
    // restyle, and an equal one is skipped.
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

void TypographyLabel::applyFont(const std::shared_ptr<UIKit::UIFont>& font) {
    UILabel::setFont(font);
}

Typography::LineMode TypographyLabel::lineMode() const {
    return Typography::LineMode::multi(textAlignment(), lineBreakMode());
}

void TypographyLabel::styleText(const std::optional<std::string>& text) {
    if (layout() && text) {
        UILabel::setAttributedText(layout()->styleText(*text, lineMode()));
    } else {
        // The order matters: on a UILabel both setters write the same content, so clearing the
        // attributed text second would wipe the new plain text.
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
