/*
 * Keeps one line of text with its selection and shows it through child labels, with a caret drawn
 * on top while editing. Typed text, deletions and keys reach replace, which asks the delegate,
 * rebuilds the text, moves the caret and sends the change event; setters called from code skip the
 * delegate's approval and the event. Both ways end in updateDisplay, which refills the labels and
 * requests layout and drawing. The editing flag, set on gaining first responder and cleared in
 * finishEditing, decides which side views show and whether the caret is drawn. Selections count
 * UTF-16 units while the text is stored as bytes, so offsets are converted before the string is
 * cut.
 */
#include "UIKit/UITextField.h"

#include "Foundation/Data.h"
#include "Foundation/String.h"
#include "UIKit/Text/TextEditing.h"
#include "UIKit/Text/TextLayout.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIKeyboard.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITextFieldDelegate.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace UIKit {

namespace {
// Also the width and height written in the SVG below, so change them together.
constexpr CGFloat clearButtonSize = 19;

std::shared_ptr<UIImage> clearImage() {
    // Decoded on the first call and then shared by every field; if decoding fails, a default-made
    // image stands in, so callers do not get null.
    static const auto image = [] {
        const char* svg =
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="19" height="19" viewBox="0 0 19 19">)"
            R"(<circle cx="9.5" cy="9.5" r="9.5" fill="#8e8e93"/>)"
            R"(<path d="M6 6 L13 13 M13 6 L6 13" stroke="white" stroke-width="2" )"
            R"(stroke-linecap="round"/></svg>)";
        auto decoded = UIImage::init(Foundation::Data(std::string_view(svg)));
        return decoded ? decoded : UIImage::make();
    }();
    return image;
}

// The text the field shows: bullets in place of each character of a secure entry.
std::string shown(std::string_view text, bool secure) {
    if (!secure)
        return std::string(text);
    // Each bullet takes three bytes in UTF-8, so offsets into the result do not match offsets into
    // the text. Cut the real text first and mask the piece afterwards, as caretX does.
    std::string out;
    for (std::size_t i = 0, n = Foundation::String::count(text); i < n; ++i)
        out += "\u2022";
    return out;
}
} // namespace

void UITextField::build() {
    UIControl::build();
    font_ = UIFont::systemFont(17);
    textColor_ = UIColor::label();
    placeholderLabel_ = UIKit::make<UILabel>();
    textLabel_ = UIKit::make<UILabel>();
    // With interaction off, the labels leave touches to the field, whose touchesEnded starts
    // editing.
    for (const auto& l : {placeholderLabel_, textLabel_}) {
        l->setUserInteractionEnabled(false);
        addSubview(l);
    }
    clearButton_ = UIButton::make();
    clearButton_->setImage(clearImage(), UIControl::State::normal);
    clearButton_->setAccessibilityLabel(std::string("Clear text"));
    // The field owns the button and the button keeps this action, so a strong pointer here would
    // form a cycle and the destructor, which wipes the text, would not run. sharedFromThis needs a
    // shared owner to exist already, which is why this is not constructor work.
    std::weak_ptr<UITextField> weak = std::static_pointer_cast<UITextField>(sharedFromThis());
    clearButton_->addAction(
        [weak] {
            if (auto f = weak.lock())
                f->clearTapped();
        },
        UIControl::Event::touchUpInside);
    addSubview(clearButton_);
    updateDisplay();
}

// MARK: properties

UITextField::~UITextField() {
    TextEditing::wipe(text_);
}

void UITextField::storeText(std::string text) {
    // The old characters go before the buffer is reused or freed (a password must not linger).
    TextEditing::wipe(text_);
    text_ = std::move(text);
}

void UITextField::setText(std::optional<std::string> text) {
    storeText(std::move(text).value_or(""));
    attributedText_.reset();
    // The caret position is in UTF-16 units, not bytes: the letter a followed by an emoji outside
    // the basic plane gives 3, though the string holds 5 bytes.
    selection_ = {TextEditing::utf16Length(text_), 0};
    updateDisplay();
}

std::shared_ptr<NSAttributedString> UITextField::attributedText() const {
    if (attributedText_)
        return attributedText_;
    // Without stored attributed text, one is built from the current font and colour at each call,
    // so a copy obtained earlier does not follow later changes to them.
    return NSAttributedString::make(text_, {{NSAttributedString::Key::font, font_},
                                            {NSAttributedString::Key::foregroundColor, textColor_}});
}

void UITextField::setAttributedText(std::shared_ptr<NSAttributedString> text) {
    // The plain string has to be read before the next line moves the pointer away. A null argument
    // empties the field.
    storeText(text ? text->string() : "");
    attributedText_ = std::move(text);
    selection_ = {TextEditing::utf16Length(text_), 0};
    updateDisplay();
}

std::optional<std::string> UITextField::placeholder() const {
    if (!attributedPlaceholder_)
        return std::nullopt;
    return attributedPlaceholder_->string();
}

void UITextField::setPlaceholder(std::optional<std::string> placeholder) {
    attributedPlaceholder_ = placeholder ? NSAttributedString::make(*placeholder) : nullptr;
    updateDisplay();
}

void UITextField::setAttributedPlaceholder(std::shared_ptr<NSAttributedString> placeholder) {
    attributedPlaceholder_ = std::move(placeholder);
    updateDisplay();
}

void UITextField::setFont(std::shared_ptr<UIFont> font) {
    font_ = font ? std::move(font) : UIFont::systemFont(17);
    updateDisplay();
}
void UITextField::setTextColor(std::shared_ptr<UIColor> color) {
    textColor_ = color ? std::move(color) : UIColor::label();
    updateDisplay();
}
void UITextField::setTextAlignment(NSTextAlignment alignment) {
    textAlignment_ = alignment;
    updateDisplay();
}
void UITextField::setBorderStyle(BorderStyle style) {
    borderStyle_ = style;
    // The default fill is set only if there is no background yet, and it stays when another style
    // is chosen later.
    if (style == BorderStyle::roundedRect && !backgroundColor())
        setBackgroundColor(UIColor::systemBackground());
    layer()->setCornerRadius(style == BorderStyle::roundedRect ? 5 : 0);
    layer()->setBorderWidth(style == BorderStyle::none ? 0 : (style == BorderStyle::roundedRect ? 0.5 : 1));
    layer()->setBorderColor(style == BorderStyle::roundedRect ? CGColor{0.8, 0.8, 0.8, 1}
                                                              : CGColor{0, 0, 0, 1});
    // The height depends on the border style through the padding in intrinsicContentSize.
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}
void UITextField::setLeftView(std::shared_ptr<UIView> view) {
    // The old view leaves the hierarchy first; otherwise it would stay on screen with nothing here
    // to lay it out or hide it. Null just removes it.
    if (leftView_)
        leftView_->removeFromSuperview();
    leftView_ = std::move(view);
    if (leftView_)
        addSubview(leftView_);
    setNeedsLayout();
}
void UITextField::setLeftViewMode(ViewMode mode) {
    leftViewMode_ = mode;
    setNeedsLayout();
}
void UITextField::setRightView(std::shared_ptr<UIView> view) {
    if (rightView_)
        rightView_->removeFromSuperview();
    rightView_ = std::move(view);
    if (rightView_)
        addSubview(rightView_);
    setNeedsLayout();
}
void UITextField::setRightViewMode(ViewMode mode) {
    rightViewMode_ = mode;
    setNeedsLayout();
}
void UITextField::setClearButtonMode(ViewMode mode) {
    clearButtonMode_ = mode;
    setNeedsLayout();
}
void UITextField::setSecureTextEntry(bool secure) {
    secure_ = secure;
    updateDisplay();
}

void UITextField::setSelectedRange(Foundation::NSRange range) {
    // The range is fitted to the text before it is stored, so the delegate reads a valid
    // selection. Edits and text setters assign selection_ directly and do not pass through here.
    selection_ = TextEditing::clamped(text_, range);
    if (auto d = delegate())
        d->textFieldDidChangeSelection(*this);
    setNeedsDisplay();
}

// MARK: geometry

bool UITextField::showsView(ViewMode mode) const {
    switch (mode) {
    case ViewMode::never:
        return false;
    case ViewMode::whileEditing:
        return editing_;
    case ViewMode::unlessEditing:
        return !editing_;
    case ViewMode::always:
        return true;
    }
    return false;
}

CGRect UITextField::borderRect(const CGRect& bounds) const {
    return bounds;
}

CGRect UITextField::leftViewRect(const CGRect& bounds) const {
    if (!leftView_)
        return {};
    // The size comes from the view itself, so it must be sized before layout. In a field 34 high,
    // a view 20 high gets y = 7.
    const CGSize s = leftView_->bounds().size;
    return {0, (bounds.height() - s.height) / 2, s.width, s.height};
}

CGRect UITextField::rightViewRect(const CGRect& bounds) const {
    if (!rightView_)
        return {};
    const CGSize s = rightView_->bounds().size;
    return {bounds.width() - s.width, (bounds.height() - s.height) / 2, s.width, s.height};
}

CGRect UITextField::clearButtonRect(const CGRect& bounds) const {
    // With a width of 200 and no right view, the right edge is 195 and the button starts at 176.
    // If a 30 wide right view is showing, it starts at 170, so the edge becomes 165 and the button
    // starts at 146.
    CGFloat right = bounds.width() - 5;
    if (rightView_ && showsView(rightViewMode_))
        right = rightViewRect(bounds).minX() - 5;
    return {right - clearButtonSize, (bounds.height() - clearButtonSize) / 2, clearButtonSize,
            clearButtonSize};
}

CGRect UITextField::textRect(const CGRect& bounds) const {
    // The inset is a minimum margin, not added to the side views. In a bordered field 200 wide
    // with only the clear button showing, text runs from 7 to 176, a width of 169. A field too
    // narrow for its views gets width 0 rather than a negative one.
    const CGFloat inset = borderStyle_ == BorderStyle::none ? 0 : 7;
    CGFloat left = inset, right = bounds.width() - inset;
    if (leftView_ && showsView(leftViewMode_))
        left = std::max(left, leftViewRect(bounds).maxX());
    if (rightView_ && showsView(rightViewMode_))
        right = std::min(right, rightViewRect(bounds).minX());
    // The same condition hides the button in layoutSubviews; keep the two in step, or text would
    // run under the button or stop short of empty space.
    if (showsView(clearButtonMode_) && !text_.empty())
        right = std::min(right, clearButtonRect(bounds).minX());
    return {left, 0, std::max<CGFloat>(0, right - left), bounds.height()};
}

CGRect UITextField::placeholderRect(const CGRect& bounds) const {
    return textRect(bounds);
}

CGRect UITextField::editingRect(const CGRect& bounds) const {
    return textRect(bounds);
}

CGSize UITextField::intrinsicContentSize() const {
    // Rounded up so that a fractional line height is not cut off: 20.3 becomes 21, and a rounded
    // border makes it 34.
    const CGFloat line = font_ ? std::ceil(font_->lineHeight()) : 21;
    const CGFloat pad =
        borderStyle_ == BorderStyle::roundedRect ? 13 : (borderStyle_ == BorderStyle::none ? 0 : 6);
    return {noIntrinsicMetric, line + pad};
}

void UITextField::layoutSubviews() {
    UIControl::layoutSubviews();
    const CGRect b = bounds();
    // Visibility and frames depend on the editing flag, the modes and whether there is text, so
    // code that changes one of these must request layout. Hidden views get frames too.
    if (leftView_) {
        leftView_->setHidden(!showsView(leftViewMode_));
        leftView_->setFrame(leftViewRect(b));
    }
    if (rightView_) {
        rightView_->setHidden(!showsView(rightViewMode_));
        rightView_->setFrame(rightViewRect(b));
    }
    clearButton_->setHidden(!(showsView(clearButtonMode_) && !text_.empty()));
    clearButton_->setFrame(clearButtonRect(b));
    textLabel_->setFrame(editing_ ? editingRect(b) : textRect(b));
    placeholderLabel_->setFrame(placeholderRect(b));
}

void UITextField::updateDisplay() {
    // The labels do not exist until build has made them, so a call before that has nothing to
    // refresh.
    if (!textLabel_)
        return;
    NSAttributedString::Attributes attributes{{NSAttributedString::Key::font, font_},
                                              {NSAttributedString::Key::foregroundColor, textColor_}};
    // Stored attributed text holds the real characters, so a secure field must not hand it to the
    // label; it takes the masked branch instead.
    if (attributedText_ && !secure_)
        textLabel_->setAttributedText(attributedText_);
    else
        textLabel_->setAttributedText(
            text_.empty() ? nullptr : NSAttributedString::make(shown(text_, secure_), attributes));
    textLabel_->setTextAlignment(textAlignment_);
    placeholderLabel_->setHidden(!text_.empty());
    // The label fills in the font and colour the placeholder's runs leave out.
    placeholderLabel_->setFont(font_);
    placeholderLabel_->setTextColor(UIColor::placeholderText());
    placeholderLabel_->setAttributedText(attributedPlaceholder_);
    placeholderLabel_->setTextAlignment(textAlignment_);
    setNeedsLayout();
    setNeedsDisplay();
}

CGFloat UITextField::caretX() const {
    const CGRect r = textLabel_->frame();
    // The caret sits after the end of the selection. The prefix is cut from the real text and then
    // masked, because selection offsets count the real text's units: an emoji of two units becomes
    // one bullet.
    const std::string before =
        shown(TextEditing::prefixView(text_, selection_.location + selection_.length), secure_);
    if (before.empty())
        return textAlignment_ == NSTextAlignment::center ? r.midX() : r.minX();
    auto layout =
        TextLayout::make(*NSAttributedString::make(before, {{NSAttributedString::Key::font, font_}}), {});
    // Text wider than the label keeps the caret at the label's right edge instead of outside the
    // field.
    return std::min(r.maxX(), r.minX() + layout->size().width);
}

void UITextField::draw(cairo_t* context, const CGRect& rect) {
    UIControl::draw(context, rect);
    if (!editing_ || !font_)
        return;
    // The caret, in the tint colour.
    const CGFloat h = std::ceil(font_->lineHeight());
    const CGFloat x = caretX();
    const CGColor c = tintColor()->cgColor();
    cairo_set_source_rgba(context, c.red, c.green, c.blue, c.alpha);
    cairo_rectangle(context, x, (bounds().height() - h) / 2, 2, h);
    cairo_fill(context);
}

// MARK: editing

bool UITextField::canResignFirstResponder() const {
    auto d = delegate();
    // The delegate takes a non-const reference, hence the cast in this const query. Without a
    // delegate the field may resign.
    return !d || d->textFieldShouldEndEditing(const_cast<UITextField&>(*this));
}

bool UITextField::becomeFirstResponder() {
    if (isFirstResponder())
        return true;
    // The delegate can refuse before the responder, the keyboard or any state has changed.
    if (auto d = delegate(); d && !d->textFieldShouldBeginEditing(*this))
        return false;
    if (!UIControl::becomeFirstResponder())
        return false;
    // Set before the keyboard, the targets and the delegate are told, so that they already see the
    // field as editing.
    editing_ = true;
    selection_ = {TextEditing::utf16Length(text_), 0};
    UIKeyboard::shared().inputDidBecomeFirstResponder(*this, inputAccessoryView_);
    setNeedsLayout();
    setNeedsDisplay();
    sendActions(Event::editingDidBegin);
    if (auto d = delegate())
        d->textFieldDidBeginEditing(*this);
    return true;
}

bool UITextField::resignFirstResponder() {
    if (!isFirstResponder())
        return true;
    if (!UIControl::resignFirstResponder())
        return false;
    UIKeyboard::shared().inputDidResignFirstResponder();
    finishEditing();
    return true;
}

void UITextField::loseFirstResponder() {
    UIControl::loseFirstResponder();
    // A field that was not editing, or has already finished, does not report an end twice. The
    // delegate is not asked for permission on this path.
    if (editing_)
        finishEditing();
}

void UITextField::finishEditing() {
    // Cleared first, so handlers called below see a field at rest and the coming layout applies
    // the modes for it.
    editing_ = false;
    setNeedsLayout();
    setNeedsDisplay();
    sendActions(Event::editingDidEnd);
    if (auto d = delegate())
        d->textFieldDidEndEditing(*this);
}

void UITextField::replace(Foundation::NSRange range, const std::string& with) {
    // The delegate sees the proposed range before it is checked. The byte range is worked out only
    // after it answers, so it fits the text as it stands then, even if the delegate changed it.
    if (auto d = delegate(); d && !d->shouldChangeCharactersIn(*this, range, with))
        return;
    if (range.location == Foundation::NSNotFound || range.location < 0 || range.length < 0)
        return;
    const auto bytes = Foundation::String::range(text_, range);
    if (!bytes)
        return;
    // Built in one buffer of the final size: no partial copies of the old text are left behind.
    std::string changed;
    changed.reserve(text_.size() - (bytes->upperBound - bytes->lowerBound) + with.size());
    // Replacing range {1, 3} of "hello" with "u" joins "h", "u" and "o" into "huo", and the caret
    // lands at 1 + 1 = 2.
    changed.append(text_, 0, bytes->lowerBound).append(with).append(text_, bytes->upperBound);
    storeText(std::move(changed));
    // An edit drops the custom attributes; from here the text is shown in the field's own font and
    // colour.
    attributedText_.reset();
    selection_ = {range.location + TextEditing::utf16Length(with), 0};
    updateDisplay();
    sendActions(Event::editingChanged);
}

void UITextField::insertText(const std::string& text) {
    if (!editing_)
        return;
    // A lone line break is the return key and is not inserted. A delegate that answers false
    // suppresses both events, and this branch itself does not end editing.
    if (text == "\n") {
        auto d = delegate();
        if (!d || d->textFieldShouldReturn(*this))
            sendActions(Event::editingDidEndOnExit | Event::primaryActionTriggered);
        return;
    }
    // One line only: line breaks typed or pasted become spaces.
    std::string line = text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    replace(selection_, line);
    // The local copy may hold part of a password, so it is overwritten too.
    TextEditing::wipe(line);
}

void UITextField::deleteBackward() {
    if (!editing_)
        return;
    // With no range to delete, the delegate is not asked and no event is sent.
    if (auto range = TextEditing::deletionRange(text_, selection_))
        replace(*range, "");
}

bool UITextField::pressKey(UIKeyboardKey key, bool extending) {
    // Outside editing this returns false at once. Selection moves go through setSelectedRange so
    // the delegate hears them; an empty string from the key handler means delete the selection,
    // other text is treated as typed.
    return editing_ && TextEditing::performKey(
                           text_, selection_, selectionAnchor_, key, extending, secure_,
                           [this](Foundation::NSRange range) { setSelectedRange(range); },
                           [this](const std::string& text) {
                               text.empty() ? replace(selection_, "") : insertText(text);
                           });
}

void UITextField::clearTapped() {
    // Clearing has its own delegate question, so shouldChangeCharactersIn is not asked here.
    if (auto d = delegate(); d && !d->textFieldShouldClear(*this))
        return;
    // Focus comes before the text is emptied, since gaining it puts the caret at the end of the
    // old text; the selection is reset afterwards.
    if (!editing_)
        becomeFirstResponder();
    TextEditing::wipe(text_);
    attributedText_.reset();
    selection_ = {0, 0};
    updateDisplay();
    sendActions(Event::editingChanged);
}

void UITextField::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    // Read before the base class handles the end of the touch, in case that resets it.
    const bool inside = isTouchInside();
    UIControl::touchesEnded(touches, event);
    if (inside && isEnabled() && !isFirstResponder())
        becomeFirstResponder();
}

std::string UITextField::accessibilityValue() const {
    // An empty field reads out its placeholder; a secure one reads out bullets, not the
    // characters.
    if (text_.empty())
        return placeholder().value_or("");
    return shown(text_, secure_);
}

UIAccessibilityTraits UITextField::accessibilityTraits() const {
    return UIControl::accessibilityTraits();
}

} // namespace UIKit
