/*
 * Both text setters take the same path: the source is recorded in styling_, styled through the
 * current layout and handed to the base view, and shownText_ then keeps what the base view
 * reports. restyleText compares that snapshot with the base view's text to tell user edits from
 * its own output, so each styling path has to refresh it.
 */
#include "Typorum/Elements/TypographyTextView.h"

namespace Typorum {

void TypographyTextView::build() {
    UITextView::build();
    setTextContainerInset(UIKit::UIEdgeInsets::zero());
    styleAtBuild();
}

void TypographyTextView::setText(std::optional<std::string> text) {
    styling_.recordText(std::move(text));
    styleText(styling_.sourceText);
}

void TypographyTextView::setAttributedText(std::shared_ptr<UIKit::NSAttributedString> text) {
    styling_.recordAttributedText(std::move(text));
    styleAttributedText(styling_.sourceAttributedText);
}

void TypographyTextView::setTextAlignment(UIKit::NSTextAlignment alignment) {
    const auto old = textAlignment();
    UITextView::setTextAlignment(alignment);
    // The line mode carries the alignment into the styled text, so a changed alignment needs a new
    // styling pass.
    if (textAlignment() != old)
        restyleText();
}

void TypographyTextView::applyFont(const std::shared_ptr<UIKit::UIFont>& font) {
    UITextView::setFont(font);
}

Typography::LineMode TypographyTextView::lineMode() const {
    // No line-break mode: the layout's paragraph style keeps word wrapping.
    return Typography::LineMode::multi(textAlignment());
}

void TypographyTextView::styleText(const std::optional<std::string>& text) {
    if (layout() && text) {
        UITextView::setAttributedText(layout()->styleText(*text, lineMode()));
    } else {
        UITextView::setAttributedText(nullptr);
        UITextView::setText(text);
    }
    // Read back from the base, not copied from the argument: a layout may change the case, and a
    // source "abc" shown as "ABC" would otherwise pass for an edit.
    shownText_ = UITextView::text();
    invalidateIntrinsicContentSize();
}

void TypographyTextView::styleAttributedText(const std::shared_ptr<UIKit::NSAttributedString>& text) {
    if (layout() && text)
        UITextView::setAttributedText(layout()->styleAttributedText(*text, lineMode()));
    else
        UITextView::setAttributedText(text);
    shownText_ = UITextView::text();
    invalidateIntrinsicContentSize();
}

void TypographyTextView::restyleText() {
    // Edits are adopted before styling starts, since styling from the old source would overwrite
    // what was typed.
    if (UITextView::text() != shownText_) {
        styling_.adoptEditedText(UITextView::text()); // typed by the user
    }
    if (styling_.textSetMode == TypographyStyling::TextSetMode::text)
        styleText(styling_.sourceText);
    else
        styleAttributedText(styling_.sourceAttributedText);
}

} // namespace Typorum
