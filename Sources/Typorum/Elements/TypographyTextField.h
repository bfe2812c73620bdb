#pragma once
// A one-line text input in a Typography: the layout's font on the field, text styled in
// single-line mode (plain text only when the layout needs it: kern, case or decoration), insets
// around the text that shape its intrinsic height and its text, editing, clear-button and side
// view rectangles. Restyled on typography, cap, text size and Bold Text changes, starting from
// the caller's text or from what the user typed since.

#include "Typorum/Elements/TypographyStyled.h"
#include "UIKit/UIEdgeInsets.h"
#include "UIKit/UITextField.h"

#include <optional>

namespace Typorum {

class TypographyTextField : public TypographyStyled<UIKit::UITextField> {
public:
    // Create with UIKit::make<TypographyTextField>(typography); the insets start as
    // defaultTextInsets() of that moment.
    explicit TypographyTextField(Typography typography)
        : TypographyStyled(std::move(typography)), textInsets_(defaultTextInsets()) {}
    void build() override;

    // For fields created afterwards. Main thread.
    static UIKit::UIEdgeInsets defaultTextInsets() { return defaultInsets(); }
    static void setDefaultTextInsets(const UIKit::UIEdgeInsets& insets) { defaultInsets() = insets; }

    // Invalidates the intrinsic size.
    void setLayout(std::optional<TypographyLayout> layout) override;
    UIKit::UIEdgeInsets textInsets() const { return textInsets_; }
    virtual void setTextInsets(const UIKit::UIEdgeInsets& insets);

    void setText(std::optional<std::string> text) override;
    void setAttributedText(std::shared_ptr<UIKit::NSAttributedString> text) override;

    // At least top + the layout's line height + bottom tall.
    UIKit::CGSize intrinsicContentSize() const override;
    UIKit::CGRect textRect(const UIKit::CGRect& bounds) const override;
    UIKit::CGRect editingRect(const UIKit::CGRect& bounds) const override;
    UIKit::CGRect clearButtonRect(const UIKit::CGRect& bounds) const override;
    UIKit::CGRect leftViewRect(const UIKit::CGRect& bounds) const override;
    UIKit::CGRect rightViewRect(const UIKit::CGRect& bounds) const override;

protected:
    void applyFont(const std::shared_ptr<UIKit::UIFont>& font) override;
    void restyleText() override;

private:
    static UIKit::UIEdgeInsets& defaultInsets();
    UIKit::CGRect inset(const UIKit::CGRect& rect) const;
    void styleText(const std::optional<std::string>& text);
    void styleAttributedText(const std::shared_ptr<UIKit::NSAttributedString>& text);

    UIKit::UIEdgeInsets textInsets_;
    std::string shownText_; // as last styled: anything else means the user edited it
};

} // namespace Typorum
