/*
 * Shows editable text in a typography and keeps insets around it. The text setters record their
 * argument and style it, and the styling step notes in shownText_ what the field then holds.
 * restyleText() compares the field with that note to detect typing and adopts typed text first, so
 * a new layout does not bring back the old text. The insets and the line height feed the intrinsic
 * size, and the rect overrides apply the insets to the text and its side views.
 */
#include "Typorum/Elements/TypographyTextField.h"

#include <algorithm>

namespace Typorum {

using UIKit::CGRect;

// Hands out one shared value by reference, so an assignment through it is seen by later callers.
UIKit::UIEdgeInsets& TypographyTextField::defaultInsets() {
    static UIKit::UIEdgeInsets insets;
    return insets;
}

void TypographyTextField::build() {
    UITextField::build();
    styleAtBuild();
}

void TypographyTextField::setLayout(std::optional<TypographyLayout> layout) {
    styling_.layout = std::move(layout);
    // The line height enters intrinsicContentSize(), so a new layout calls for a new measurement.
    invalidateIntrinsicContentSize();
}

void TypographyTextField::setTextInsets(const UIKit::UIEdgeInsets& insets) {
    if (insets == textInsets_)
        return;
    textInsets_ = insets;
    invalidateIntrinsicContentSize();
}

void TypographyTextField::setText(std::optional<std::string> text) {
    styling_.recordText(std::move(text));
    styleText(styling_.sourceText);
}

void TypographyTextField::setAttributedText(std::shared_ptr<UIKit::NSAttributedString> text) {
    styling_.recordAttributedText(std::move(text));
    styleAttributedText(styling_.sourceAttributedText);
}

void TypographyTextField::applyFont(const std::shared_ptr<UIKit::UIFont>& font) {
    UITextField::setFont(font);
}

void TypographyTextField::styleText(const std::optional<std::string>& text) {
    // When the layout needs no single-line styling, plain text is enough, because applyFont() has
    // already given the field its font.
    if (layout() && text && layout()->needsStylingForSingleLine()) {
        UITextField::setAttributedText(layout()->styleText(*text, Typography::LineMode::single()));
    } else {
        UITextField::setAttributedText(nullptr);
        UITextField::setText(text);
    }
    // Read back from the field, not copied from the source, because styling can change the
    // characters. If "abc" is shown as "ABC", comparing with the source would look like typing and
    // lose the lower case.
    shownText_ = UITextField::text();
    invalidateIntrinsicContentSize();
}

void TypographyTextField::styleAttributedText(const std::shared_ptr<UIKit::NSAttributedString>& text) {
    if (layout() && text)
        UITextField::setAttributedText(layout()->styleAttributedText(*text, Typography::LineMode::single()));
    else
        UITextField::setAttributedText(text);
    shownText_ = UITextField::text();
    invalidateIntrinsicContentSize();
}

void TypographyTextField::restyleText() {
    if (UITextField::text() != shownText_) {
        styling_.adoptEditedText(UITextField::text()); // typed by the user
    }
    if (styling_.textSetMode == TypographyStyling::TextSetMode::text)
        styleText(styling_.sourceText);
    else
        styleAttributedText(styling_.sourceAttributedText);
}

UIKit::CGSize TypographyTextField::intrinsicContentSize() const {
    UIKit::CGSize size = UITextField::intrinsicContentSize();
    // With a line height of 24 and insets of 8 above and below, the height is at least 40; a
    // taller platform size is kept.
    if (layout())
        size.height = std::max(size.height, textInsets_.top + layout()->lineHeight() + textInsets_.bottom);
    return size;
}

CGRect TypographyTextField::inset(const CGRect& rect) const {
    // A 200 by 40 rect at the origin, with insets of 10 at the sides and 8 above and below,
    // becomes 180 by 24 at (10, 8).
    return CGRect(rect.origin.x + textInsets_.left, rect.origin.y + textInsets_.top,
                  rect.size.width - (textInsets_.left + textInsets_.right),
                  rect.size.height - (textInsets_.top + textInsets_.bottom));
}

CGRect TypographyTextField::textRect(const CGRect& bounds) const {
    return inset(UITextField::textRect(bounds));
}

CGRect TypographyTextField::editingRect(const CGRect& bounds) const {
    // Takes the same insets as textRect(), so they cause no shift when editing begins.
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
    // The right inset is subtracted to move the view inwards, as the left view adds its own; the
    // size stays the platform's.
    rect.origin.x -= textInsets_.right;
    return rect;
}

} // namespace Typorum
