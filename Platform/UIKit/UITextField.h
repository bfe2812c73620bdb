#pragma once
// A one-line editable text control: text (never absent), placeholder, font and colour, border
// style, left and right views with their modes, a clear button, keyboard traits and secure entry.
// A tap makes it first responder (raising the keyboard); typed text goes through the delegate's
// shouldChangeCharactersIn with UTF-16 ranges; user edits send .editingChanged, code never does.

#include "UIKit/NSAttributedString.h"
#include "UIKit/NSTextAlignment.h"
#include "UIKit/UIControl.h"
#include "UIKit/UIKeyInput.h"
#include "UIKit/UITextInputTraits.h"

#include "Foundation/NSRange.h"

#include <optional>

namespace UIKit {

class UIButton;
class UIFont;
class UILabel;
class UITextFieldDelegate;

class UITextField : public UIControl, public UIKeyInput {
public:
    enum class BorderStyle { none, line, bezel, roundedRect };
    enum class ViewMode { never, whileEditing, unlessEditing, always };

    using UIControl::UIControl;
    // The text's buffer is overwritten whenever the text changes and when the field goes, so no
    // earlier characters (a password) stay in memory.
    ~UITextField() override;
    void build() override;

    std::string text() const { return text_; }
    // From code: no events, the caret goes to the end.
    virtual void setText(std::optional<std::string> text);
    std::shared_ptr<NSAttributedString> attributedText() const;
    virtual void setAttributedText(std::shared_ptr<NSAttributedString> text);
    std::optional<std::string> placeholder() const;
    void setPlaceholder(std::optional<std::string> placeholder);
    std::shared_ptr<NSAttributedString> attributedPlaceholder() const { return attributedPlaceholder_; }
    void setAttributedPlaceholder(std::shared_ptr<NSAttributedString> placeholder);
    std::shared_ptr<UIFont> font() const { return font_; }
    void setFont(std::shared_ptr<UIFont> font);
    std::shared_ptr<UIColor> textColor() const { return textColor_; }
    void setTextColor(std::shared_ptr<UIColor> color);
    NSTextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(NSTextAlignment alignment);
    BorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(BorderStyle style);

    std::shared_ptr<UIView> leftView() const { return leftView_; }
    void setLeftView(std::shared_ptr<UIView> view);
    ViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(ViewMode mode);
    std::shared_ptr<UIView> rightView() const { return rightView_; }
    void setRightView(std::shared_ptr<UIView> view);
    ViewMode rightViewMode() const { return rightViewMode_; }
    void setRightViewMode(ViewMode mode);
    ViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(ViewMode mode);

    UIKeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(UIKeyboardType type) { keyboardType_ = type; }
    UIReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(UIReturnKeyType type) { returnKeyType_ = type; }
    UITextAutocorrectionType autocorrectionType() const { return autocorrectionType_; }
    void setAutocorrectionType(UITextAutocorrectionType type) { autocorrectionType_ = type; }
    UITextAutocapitalizationType autocapitalizationType() const { return autocapitalizationType_; }
    void setAutocapitalizationType(UITextAutocapitalizationType type) { autocapitalizationType_ = type; }
    UITextSpellCheckingType spellCheckingType() const { return spellCheckingType_; }
    void setSpellCheckingType(UITextSpellCheckingType type) { spellCheckingType_ = type; }
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure);
    std::string textContentType() const { return textContentType_; }
    void setTextContentType(std::string type) { textContentType_ = std::move(type); }

    bool isEditing() const { return editing_; }
    // UTF-16 units; the caret is a zero-length range.
    Foundation::NSRange selectedRange() const { return selection_; }
    void setSelectedRange(Foundation::NSRange range);

    std::shared_ptr<UITextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<UITextFieldDelegate>& delegate) { delegate_ = delegate; }
    void setInputAccessoryView(std::shared_ptr<UIView> view) { inputAccessoryView_ = std::move(view); }
    std::shared_ptr<UIView> inputAccessoryView() const override { return inputAccessoryView_; }

    // Overridable geometry, in bounds coordinates.
    virtual CGRect borderRect(const CGRect& bounds) const;
    virtual CGRect textRect(const CGRect& bounds) const;
    virtual CGRect placeholderRect(const CGRect& bounds) const;
    virtual CGRect editingRect(const CGRect& bounds) const;
    virtual CGRect clearButtonRect(const CGRect& bounds) const;
    virtual CGRect leftViewRect(const CGRect& bounds) const;
    virtual CGRect rightViewRect(const CGRect& bounds) const;

    // UIKeyInput
    bool hasText() const override { return !text_.empty(); }
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    bool pressKey(UIKeyboardKey key, bool extending) override;

    // Responder
    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool canResignFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    CGSize intrinsicContentSize() const override;
    void layoutSubviews() override;
    void draw(cairo_t* context, const CGRect& rect) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    std::string accessibilityValue() const override;
    UIAccessibilityTraits accessibilityTraits() const override;

protected:
    void loseFirstResponder() override;

private:
    friend struct UITextFieldTestAccess; // tests look at the text's spare buffer bytes

    bool showsView(ViewMode mode) const;
    // Editing ended (asked for or not): the field looks at rest, and its targets and delegate hear it.
    void finishEditing();
    void storeText(std::string text);
    void replace(Foundation::NSRange range, const std::string& with);
    void updateDisplay();
    void clearTapped();
    CGFloat caretX() const;

    std::string text_;
    std::shared_ptr<NSAttributedString> attributedText_;
    std::shared_ptr<NSAttributedString> attributedPlaceholder_;
    std::shared_ptr<UIFont> font_;
    std::shared_ptr<UIColor> textColor_;
    NSTextAlignment textAlignment_ = NSTextAlignment::natural;
    BorderStyle borderStyle_ = BorderStyle::none;
    std::shared_ptr<UIView> leftView_, rightView_;
    ViewMode leftViewMode_ = ViewMode::never, rightViewMode_ = ViewMode::never,
             clearButtonMode_ = ViewMode::never;
    UIKeyboardType keyboardType_ = UIKeyboardType::defaultType;
    UIReturnKeyType returnKeyType_ = UIReturnKeyType::defaultType;
    UITextAutocorrectionType autocorrectionType_ = UITextAutocorrectionType::defaultType;
    UITextAutocapitalizationType autocapitalizationType_ = UITextAutocapitalizationType::sentences;
    UITextSpellCheckingType spellCheckingType_ = UITextSpellCheckingType::defaultType;
    std::string textContentType_;
    bool secure_ = false;
    bool editing_ = false;
    Foundation::NSInteger selectionAnchor_ = 0; // the end Shift+arrows keep
    Foundation::NSRange selection_{0, 0};
    std::weak_ptr<UITextFieldDelegate> delegate_;
    std::shared_ptr<UIView> inputAccessoryView_;
    std::shared_ptr<UILabel> textLabel_, placeholderLabel_;
    std::shared_ptr<UIButton> clearButton_;
};

} // namespace UIKit
