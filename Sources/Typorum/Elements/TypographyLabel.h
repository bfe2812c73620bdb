#pragma once
// A label that shows its text in a Typography: it resolves the style for its trait collection
// into a TypographyLayout, uses the layout's font, and turns the plain or attributed text it is
// given into text with the layout's line height, baseline offset, kerning, paragraph values,
// case and decoration. It keeps the styling current when the typography, its size caps, its
// alignment or line-break mode, the text size or Bold Text change. Restyling always starts from
// the text the caller gave (so an upper-case style can be undone and every run of attributed
// text picks up a new font), never from the styled text the label shows.

#include "Typorum/Elements/TypographyStyled.h"
#include "UIKit/UILabel.h"

#include <optional>

namespace Typorum {

class TypographyLabel : public TypographyStyled<UIKit::UILabel> {
public:
    // Create with UIKit::make<TypographyLabel>(typography).
    explicit TypographyLabel(Typography typography) : TypographyStyled(std::move(typography)) {}
    void build() override;

    // The getters are the platform label's: the styled text (with the case applied).
    void setText(std::optional<std::string> text) override;
    void setAttributedText(std::shared_ptr<UIKit::NSAttributedString> text) override;
    void setTextAlignment(UIKit::NSTextAlignment alignment) override;
    void setLineBreakMode(UIKit::NSLineBreakMode mode) override;

protected:
    void applyFont(const std::shared_ptr<UIKit::UIFont>& font) override;
    void restyleText() override;

private:
    Typography::LineMode lineMode() const;
    void styleText(const std::optional<std::string>& text);
    void styleAttributedText(const std::shared_ptr<UIKit::NSAttributedString>& text);
};

} // namespace Typorum
