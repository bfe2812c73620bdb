#pragma once
// A text view that shows and keeps its text in a Typography, as TypographyLabel does for a
// label: a layout for the current traits, its font on the view, every text styled through it
// (multi-line, with the view's alignment and word wrapping), restyled when the typography, its
// caps, the alignment, the text size or Bold Text change. Restyling starts from the caller's
// text, or from what the user typed since. No text container inset.

#include "Typorum/Elements/TypographyStyled.h"
#include "UIKit/UITextView.h"

#include <optional>

namespace Typorum {

class TypographyTextView : public TypographyStyled<UIKit::UITextView> {
public:
    // Create with UIKit::make<TypographyTextView>(typography).
    explicit TypographyTextView(Typography typography) : TypographyStyled(std::move(typography)) {}
    void build() override;

    void setText(std::optional<std::string> text) override;
    void setAttributedText(std::shared_ptr<UIKit::NSAttributedString> text) override;
    void setTextAlignment(UIKit::NSTextAlignment alignment) override;

protected:
    void applyFont(const std::shared_ptr<UIKit::UIFont>& font) override;
    void restyleText() override;

private:
    Typography::LineMode lineMode() const;
    void styleText(const std::optional<std::string>& text);
    void styleAttributedText(const std::shared_ptr<UIKit::NSAttributedString>& text);

    // The text as last styled: anything else means the user edited it.
    std::string shownText_;
};

} // namespace Typorum
