/*
 * Keeps multi-line text in a label inside a scroll view and draws a caret over it while editing.
 * Typing, deletion and keys go through replace, which asks the delegate, rebuilds the text, moves
 * the caret and reports the change; setters called from code do neither. Both paths refresh the
 * label and request layout, where the label is measured and the scrollable content size set. The
 * caret is found by laying out the text before it, so measuring must use the same attributes and
 * width as the label.
 */
#include "UIKit/UITextView.h"

#include "UIKit/Text/TextEditing.h"
#include "UIKit/Text/TextLayout.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIKeyboard.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITextViewDelegate.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace UIKit {

namespace {
// The text container's padding at each end of a line, as the platform's.
constexpr CGFloat lineFragmentPadding = 5;
} // namespace

void UITextView::build() {
    UIScrollView::build();
    font_ = UIFont::systemFont(12);
    textColor_ = UIColor::label();
    setBackgroundColor(UIColor::systemBackground());
    setAlwaysBounceVertical(true);
    textLabel_ = UIKit::make<UILabel>();
    // Zero lines means no limit, so the label wraps and grows with its text.
    textLabel_->setNumberOfLines(0);
    textLabel_->setUserInteractionEnabled(false);
    addSubview(textLabel_);
}

NSAttributedString::Attributes UITextView::baseAttributes() const {
    // The label, attributedText and caret measurement share these attributes; if they differed,
    // the caret would drift away from plain text.
    return {{NSAttributedString::Key::font, font_}, {NSAttributedString::Key::foregroundColor, textColor_}};
}

void UITextView::setText(std::optional<std::string> text) {
    text_ = text.value_or("");
    attributedText_.reset();
    selection_ = {TextEditing::utf16Length(text_), 0};
    updateDisplay();
}

std::shared_ptr<NSAttributedString> UITextView::attributedText() const {
    return attributedText_ ? attributedText_ : NSAttributedString::make(text_, baseAttributes());
}

void UITextView::setAttributedText(std::shared_ptr<NSAttributedString> text) {
    text_ = text ? text->string() : "";
    attributedText_ = std::move(text);
    selection_ = {TextEditing::utf16Length(text_), 0};
    updateDisplay();
}

void UITextView::setFont(std::shared_ptr<UIFont> font) {
    // Null falls back to the default, so layout and caretRect can use the font without a check.
    font_ = font ? std::move(font) : UIFont::systemFont(12);
    updateDisplay();
}
void UITextView::setTextColor(std::shared_ptr<UIColor> color) {
    textColor_ = color ? std::move(color) : UIColor::label();
    updateDisplay();
}
void UITextView::setTextAlignment(NSTextAlignment alignment) {
    textAlignment_ = alignment;
    updateDisplay();
}
void UITextView::setEditable(bool editable) {
    editable_ = editable;
    // A view that becomes read-only while focused is asked to give up focus, which takes the
    // keyboard and caret with it.
    if (!editable && isFirstResponder())
        resignFirstResponder();
}
void UITextView::setTextContainerInset(const UIEdgeInsets& insets) {
    textContainerInset_ = insets;
    setNeedsLayout();
}

void UITextView::setDelegate(const std::shared_ptr<UITextViewDelegate>& delegate) {
    // The delegate is registered twice: here for text callbacks and in the base class for
    // scrolling ones. Setting only one would silence the other group.
    textDelegate_ = delegate;
    UIScrollView::setDelegate(delegate);
}

void UITextView::setSelectedRange(Foundation::NSRange range) {
    selection_ = TextEditing::clamped(text_, range);
    if (auto d = delegate())
        d->textViewDidChangeSelection(*this);
    setNeedsDisplay();
}

void UITextView::updateDisplay() {
    textLabel_->setFont(font_);
    textLabel_->setTextColor(textColor_);
    textLabel_->setTextAlignment(textAlignment_);
    textLabel_->setAttributedText(
        attributedText_ ? attributedText_
                        : (text_.empty() ? nullptr : NSAttributedString::make(text_, baseAttributes())));
    setNeedsLayout();
    setNeedsDisplay();
}

void UITextView::layoutSubviews() {
    // A view 320 wide with side insets of 8 leaves 320 - 16 - 10 = 294 for text. Very narrow views
    // get 0, not a negative width.
    const CGFloat width = std::max<CGFloat>(0, bounds().width() - textContainerInset_.left -
                                                   textContainerInset_.right - 2 * lineFragmentPadding);
    // Empty text still gets the height of one line.
    const CGFloat textHeight =
        text_.empty() ? std::ceil(font_->lineHeight()) : textLabel_->intrinsicContentHeight(width);
    textLabel_->setFrame(
        {textContainerInset_.left + lineFragmentPadding, textContainerInset_.top, width, textHeight});
    // Set before the base class lays out, so that it works with the new content size.
    setContentSize({bounds().width(), textContainerInset_.top + textHeight + textContainerInset_.bottom});
    UIScrollView::layoutSubviews();
}

// Returns a bar 2 wide and one line high, placed relative to the label's frame, so layout must be
// current. For "ab\ncd" and offset 4 the text before is "ab\nc": x is the width of "c" and y is
// the top of the second line.
CGRect UITextView::caretRect(Foundation::NSInteger offset) const {
    const CGRect r = textLabel_->frame();
    const CGFloat line = std::ceil(font_->lineHeight());
    const std::string before = TextEditing::prefix(text_, offset);
    if (before.empty())
        return {r.minX(), r.minY(), 2, line};
    // Lay out the text up to the caret at the same width: its last line holds the caret.
    auto prefix = NSAttributedString::make(before, baseAttributes());
    const bool endsWithBreak = before.back() == '\n';
    auto layout = TextLayout::make(*prefix, {.width = r.width()});
    auto lastLine = NSAttributedString::make(
        before.substr(before.find_last_of('\n') == std::string::npos ? 0 : before.find_last_of('\n') + 1),
        baseAttributes());
    // Only the text after the last line break counts for x. The remainder handles wrapping by
    // taking each earlier row as full: 250 of text in a width of 100 gives x = 50.
    const CGFloat x = endsWithBreak ? 0
                                    : std::fmod(TextLayout::make(*lastLine, {})->size().width,
                                                std::max<CGFloat>(1, r.width()));
    // After a trailing break the caret belongs on a new, still empty line, so one line is added:
    // with one line of height 15 before it, the bottom is 30 and the caret starts at 15.
    const CGFloat bottom = layout->size().height + (endsWithBreak ? line : 0);
    return {r.minX() + x, r.minY() + bottom - line, 2, line};
}

void UITextView::scrollRangeToVisible(Foundation::NSRange range) {
    // caretRect reads the label's frame, so pending layout has to run first.
    layoutIfNeeded();
    const CGRect caret =
        caretRect(range.location == Foundation::NSNotFound ? 0 : range.location + range.length);
    // A negative inset enlarges the rectangle: a bottom inset of 8 adds 4 above and 4 below, so
    // the caret does not end up tight against the edge.
    scrollRectToVisible(caret.insetBy(0, -textContainerInset_.bottom / 2), false);
}

void UITextView::draw(cairo_t* context, const CGRect& rect) {
    UIScrollView::draw(context, rect);
    if (!editing_)
        return;
    const CGRect c = caretRect(selection_.location + selection_.length);
    const CGColor tint = tintColor()->cgColor();
    cairo_set_source_rgba(context, tint.red, tint.green, tint.blue, tint.alpha);
    cairo_rectangle(context, c.minX(), c.minY(), c.width(), c.height());
    cairo_fill(context);
}

// MARK: editing

bool UITextView::canResignFirstResponder() const {
    auto d = delegate();
    return !d || d->textViewShouldEndEditing(const_cast<UITextView&>(*this));
}

bool UITextView::becomeFirstResponder() {
    if (isFirstResponder())
        return true;
    // Read-only text is turned away before the delegate is asked.
    if (!editable_)
        return false;
    if (auto d = delegate(); d && !d->textViewShouldBeginEditing(*this))
        return false;
    if (!UIScrollView::becomeFirstResponder())
        return false;
    // Set before the keyboard and the delegate are told, so both see the view as editing.
    editing_ = true;
    selection_ = {TextEditing::utf16Length(text_), 0};
    UIKeyboard::shared().inputDidBecomeFirstResponder(*this, inputAccessoryView_);
    setNeedsDisplay();
    if (auto d = delegate())
        d->textViewDidBeginEditing(*this);
    return true;
}

bool UITextView::resignFirstResponder() {
    if (!isFirstResponder())
        return true;
    if (!UIScrollView::resignFirstResponder())
        return false;
    UIKeyboard::shared().inputDidResignFirstResponder();
    finishEditing();
    return true;
}

void UITextView::loseFirstResponder() {
    UIScrollView::loseFirstResponder();
    // Reports an end only if editing was still in progress, so the delegate is not told twice.
    if (editing_)
        finishEditing();
}

void UITextView::finishEditing() {
    editing_ = false;
    setNeedsDisplay();
    if (auto d = delegate())
        d->textViewDidEndEditing(*this);
}

void UITextView::replace(Foundation::NSRange range, const std::string& with) {
    // insertText and deleteBackward have no check of their own and rely on this one to do nothing
    // outside editing.
    if (!editing_)
        return;
    if (auto d = delegate(); d && !d->shouldChangeTextIn(*this, range, with))
        return;
    // Runs after the delegate's answer, on the text as it stands then. No result leaves text and
    // caret untouched. Replacing {0, 1} of "cat" with "b" gives "bat" with the caret at 1.
    auto changed = TextEditing::replacing(text_, range, with);
    if (!changed)
        return;
    text_ = std::move(*changed);
    attributedText_.reset();
    selection_ = {range.location + TextEditing::utf16Length(with), 0};
    updateDisplay();
    if (auto d = delegate())
        d->textViewDidChange(*this);
}

void UITextView::insertText(const std::string& text) {
    // Line breaks go in as they are, since this view holds many lines.
    replace(selection_, text);
}

void UITextView::deleteBackward() {
    if (auto range = TextEditing::deletionRange(text_, selection_))
        replace(*range, "");
}

bool UITextView::pressKey(UIKeyboardKey key, bool extending) {
    return editing_ && TextEditing::performKey(
                           text_, selection_, selectionAnchor_, key, extending, false,
                           [this](Foundation::NSRange range) { setSelectedRange(range); },
                           [this](const std::string& text) {
                               // An empty string from the key handler stands for deleting the
                               // selection; other text is inserted as if typed.
                               text.empty() ? replace(selection_, "") : insertText(text);
                           });
}

void UITextView::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    UIScrollView::touchesEnded(touches, event);
    // A touch on a view that already has focus does not begin editing again.
    if (editable_ && !isFirstResponder())
        becomeFirstResponder();
}

} // namespace UIKit
