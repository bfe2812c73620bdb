#pragma once
// A push button whose titles are drawn in a Typography: every title is stored as an attributed
// title styled by the layout generated for the button's traits (line height, letter spacing,
// case, decoration, alignment, line breaking). The shown state's title is restyled when the
// layout changes (text size, Bold Text, typography) and when the enabled, highlighted or selected
// state changes; a state without a title of its own shows the normal title in the style.
// Restyling starts from the titles the caller gave, never from the styled ones. The button
// listens for content size changes for as long as it lives.

#include "Foundation/NotificationCenter.h"
#include "Typorum/Elements/TypographyStyled.h"
#include "UIKit/UIButton.h"

#include <map>
#include <optional>

namespace Typorum {

class TypographyButton : public TypographyStyled<UIKit::UIButton> {
public:
    // Create with UIKit::make<TypographyButton>(typography).
    explicit TypographyButton(Typography typography)
        : TypographyStyled(std::move(typography), ButtonType::custom) {}
    void build() override;

    // Written into styled titles; independent of the title label's own settings.
    UIKit::NSTextAlignment textAlignment() const { return textAlignment_; }
    virtual void setTextAlignment(UIKit::NSTextAlignment alignment);
    UIKit::NSLineBreakMode lineBreakMode() const { return lineBreakMode_; }
    virtual void setLineBreakMode(UIKit::NSLineBreakMode mode);

    void setTitle(std::optional<std::string> title, State state) override;
    void setAttributedTitle(std::shared_ptr<UIKit::NSAttributedString> title, State state) override;
    // The plain title, else the text of the attributed title (styled titles are attributed).
    std::optional<std::string> currentTitle() const override;
    void setEnabled(bool enabled) override;
    void setHighlighted(bool highlighted) override;
    void setSelected(bool selected) override;

    // After every real change of enabled, highlighted or selected: the state entered gets the
    // colour shown now (unless it has its own) and its title restyled.
    virtual void buttonStateDidChange();

protected:
    // On the title label; the shown state's title is restyled.
    void applyFont(const std::shared_ptr<UIKit::UIFont>& font) override;
    void restyleText() override;

private:
    struct SourceTitle {
        std::optional<std::string> text;
        std::shared_ptr<UIKit::NSAttributedString> attributedText;
    };
    Typography::LineMode lineMode() const;
    void styleText(const std::optional<std::string>& title, State state);
    void styleAttributedText(const std::shared_ptr<UIKit::NSAttributedString>& title, State state);

    UIKit::NSTextAlignment textAlignment_ = UIKit::NSTextAlignment::natural;
    UIKit::NSLineBreakMode lineBreakMode_ = UIKit::NSLineBreakMode::byTruncatingTail;
    // The titles as the caller gave them, by state.
    std::map<unsigned, SourceTitle> sourceTitles_;
    Foundation::NotificationToken contentSizeObservation_;
};

} // namespace Typorum
