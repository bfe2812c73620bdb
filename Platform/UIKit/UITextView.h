#pragma once
// A scrolling, wrapping, optionally editable text area: text or attributed text inside a text
// container inset, a caret and selection in UTF-16 units, an input accessory view raised with the
// keyboard, and scrolling a range into view. User edits ask the delegate first.

#include "UIKit/NSAttributedString.h"
#include "UIKit/NSTextAlignment.h"
#include "UIKit/UIKeyInput.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITextInputTraits.h"

#include "Foundation/NSRange.h"

namespace UIKit {

class UIFont;
class UILabel;
class UITextViewDelegate;

class UITextView : public UIScrollView, public UIKeyInput {
public:
    using UIScrollView::UIScrollView;
    void build() override;

    std::string text() const { return text_; }
    virtual void setText(std::optional<std::string> text);
    std::shared_ptr<NSAttributedString> attributedText() const;
    virtual void setAttributedText(std::shared_ptr<NSAttributedString> text);
    std::shared_ptr<UIFont> font() const { return font_; }
    void setFont(std::shared_ptr<UIFont> font);
    std::shared_ptr<UIColor> textColor() const { return textColor_; }
    void setTextColor(std::shared_ptr<UIColor> color);
    NSTextAlignment textAlignment() const { return textAlignment_; }
    virtual void setTextAlignment(NSTextAlignment alignment);
    bool isEditable() const { return editable_; }
    void setEditable(bool editable);
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool selectable) { selectable_ = selectable; }
    UIEdgeInsets textContainerInset() const { return textContainerInset_; }
    void setTextContainerInset(const UIEdgeInsets& insets);
    Foundation::NSRange selectedRange() const { return selection_; }
    void setSelectedRange(Foundation::NSRange range);
    void scrollRangeToVisible(Foundation::NSRange range);

    UIReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(UIReturnKeyType type) { returnKeyType_ = type; }
    UITextAutocorrectionType autocorrectionType() const { return autocorrectionType_; }
    void setAutocorrectionType(UITextAutocorrectionType type) { autocorrectionType_ = type; }

    std::shared_ptr<UITextViewDelegate> delegate() const { return textDelegate_.lock(); }
    // Also the scroll view's delegate.
    void setDelegate(const std::shared_ptr<UITextViewDelegate>& delegate);
    void setInputAccessoryView(std::shared_ptr<UIView> view) { inputAccessoryView_ = std::move(view); }
    std::shared_ptr<UIView> inputAccessoryView() const override { return inputAccessoryView_; }

    // UIKeyInput
    bool hasText() const override { return !text_.empty(); }
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    bool pressKey(UIKeyboardKey key, bool extending) override;

    bool canBecomeFirstResponder() const override { return editable_; }
    bool canResignFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    void layoutSubviews() override;
    void draw(cairo_t* context, const CGRect& rect) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    std::string accessibilityValue() const override { return text_; }

protected:
    void loseFirstResponder() override;

private:
    // Editing ended (asked for or not): the caret goes and the delegate hears it.
    void finishEditing();
    void replace(Foundation::NSRange range, const std::string& with);
    void updateDisplay();
    NSAttributedString::Attributes baseAttributes() const;
    // The caret's rectangle for a UTF-16 offset, in content coordinates.
    CGRect caretRect(Foundation::NSInteger offset) const;

    std::string text_;
    std::shared_ptr<NSAttributedString> attributedText_;
    std::shared_ptr<UIFont> font_;
    std::shared_ptr<UIColor> textColor_;
    NSTextAlignment textAlignment_ = NSTextAlignment::natural;
    bool editable_ = true, selectable_ = true, editing_ = false;
    UIEdgeInsets textContainerInset_{8, 0, 8, 0};
    Foundation::NSInteger selectionAnchor_ = 0; // the end Shift+arrows keep
    Foundation::NSRange selection_{0, 0};
    UIReturnKeyType returnKeyType_ = UIReturnKeyType::defaultType;
    UITextAutocorrectionType autocorrectionType_ = UITextAutocorrectionType::defaultType;
    std::weak_ptr<UITextViewDelegate> textDelegate_;
    std::shared_ptr<UIView> inputAccessoryView_;
    std::shared_ptr<UILabel> textLabel_;
};

} // namespace UIKit
