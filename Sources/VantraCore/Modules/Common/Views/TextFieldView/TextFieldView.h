#pragma once
// A titled form input: a title above a bordered box holding a single-line text field. The box's
// border shows whether the field is being edited; the owner hears about changes (a user's edit
// 0.2 seconds after it), the start of editing and the Return key.

#include "UIKit/UITextFieldDelegate.h"
#include "UIKit/UIView.h"

#include <memory>
#include <string>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class UITextField;
}

namespace VantraCore {

class TextFieldViewDelegate;

class TextFieldView : public UIKit::UIView, public UIKit::UITextFieldDelegate {
public:
    explicit TextFieldView(UIKit::CGRect frame = {});
    void build() override;

    virtual const std::string& floatingPlaceholder() const { return floatingPlaceholder_; }
    virtual void setFloatingPlaceholder(std::string value);
    virtual const std::string& placeholder() const { return placeholder_; }
    virtual void setPlaceholder(std::string value);
    // The text last assigned by the owner; typing does not change it.
    virtual const std::string& text() const { return text_; }
    // Shows the text and tells the delegate at once, also for an unchanged value.
    virtual void setText(std::string value);
    virtual std::shared_ptr<UIKit::UIColor> textFieldBoarderColor() const { return textFieldBoarderColor_; }
    // Recolours the current border; the next change between editing and idle replaces it.
    virtual void setTextFieldBoarderColor(std::shared_ptr<UIKit::UIColor> color);
    virtual bool isEditable() const { return isEditable_; }
    virtual void setIsEditable(bool editable);
    virtual std::shared_ptr<TextFieldViewDelegate> delegate() const { return delegate_.lock(); }
    virtual void setDelegate(const std::shared_ptr<TextFieldViewDelegate>& delegate) { delegate_ = delegate; }

    void textFieldDidBeginEditing(UIKit::UITextField& textField) override;
    bool textFieldShouldReturn(UIKit::UITextField& textField) override;
    // The field's editing-changed action.
    void textFieldDidChange(UIKit::UITextField* textField);

    // How long after a user's edit the delegate hears about it.
    static constexpr double changeNoticeDelay = 0.2;

private:
    const std::shared_ptr<UIKit::UITextField>& textField();
    void buildUI();
    void buildConstraintsForFloatingPlaceholderLabel();
    void buildConstraintsForTextFieldContainer();
    void buildConstraintsForTextField();
    void updateTextViewStatus(bool isEditing);
    void notifyTextChange();

    std::shared_ptr<Typorum::TypographyLabel> floatingPlaceholderLabel_;
    std::shared_ptr<UIKit::UIView> textFieldContainerView_;
    std::shared_ptr<UIKit::UITextField> textField_;
    std::string floatingPlaceholder_;
    std::string placeholder_;
    std::string text_;
    std::shared_ptr<UIKit::UIColor> textFieldBoarderColor_;
    bool isEditable_ = true;
    std::weak_ptr<TextFieldViewDelegate> delegate_;
};

} // namespace VantraCore
