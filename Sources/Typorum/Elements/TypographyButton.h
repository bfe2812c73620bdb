#pragma once
// A push button whose titles are drawn in a Typography: every title is stored as an attributed
// title styled by the layout generated for the button's traits (line height, letter spacing,
// case, decoration, alignment, line breaking). The shown state's title is restyled when the
// layout changes (text size, Bold Text, typography) and when the enabled, highlighted or selected
// state changes; a state without a title of its own shows the normal title in the style.
// Restyling starts from the titles the caller gave, never from the styled ones. The button
// listens for content size changes for as long as it lives.

#include "Foundation/NotificationCenter.h"
#include "Typorum/Elements/TypographyStyling.h"
#include "UIKit/UIButton.h"

#include <map>
#include <optional>

namespace Typorum {

class TypographyButton : public UIKit::UIButton {
public:
    // Create with UIKit::make<TypographyButton>(typography).
    explicit TypographyButton(Typography typography)
        : UIButton(ButtonType::custom), styling_(std::move(typography)) {}
    void build() override;

    const std::optional<TypographyLayout>& layout() const { return styling_.layout; }
    virtual void setLayout(std::optional<TypographyLayout> layout) { styling_.layout = std::move(layout); }
    const Typography& typography() const { return styling_.typography; }
    // Always generates the layout again and restyles the shown title.
    virtual void setTypography(Typography typography);
    std::optional<CGFloat> maximumPointSize() const { return styling_.maximumPointSize; }
    virtual void setMaximumPointSize(std::optional<CGFloat> size);
    std::optional<CGFloat> maximumScaleFactor() const { return styling_.maximumScaleFactor; }
    virtual void setMaximumScaleFactor(std::optional<CGFloat> factor);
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
    void traitCollectionDidChange(const UIKit::UITraitCollection& previous) override;

    virtual void adjustFonts();
    virtual void adjustColors() {}
    virtual void adjustBreakpoint() {}
    // After every real change of enabled, highlighted or selected: the state entered gets the
    // colour shown now (unless it has its own) and its title restyled.
    virtual void buttonStateDidChange();

private:
    struct SourceTitle {
        std::optional<std::string> text;
        std::shared_ptr<UIKit::NSAttributedString> attributedText;
    };
    Typography::LineMode lineMode() const;
    void styleText(const std::optional<std::string>& title, State state);
    void styleAttributedText(const std::shared_ptr<UIKit::NSAttributedString>& title, State state);
    void restyleText();

    UIKit::NSTextAlignment textAlignment_ = UIKit::NSTextAlignment::natural;
    UIKit::NSLineBreakMode lineBreakMode_ = UIKit::NSLineBreakMode::byTruncatingTail;
    // The titles as the caller gave them, by state.
    std::map<unsigned, SourceTitle> sourceTitles_;
    Foundation::NotificationToken contentSizeObservation_;
    TypographyStyling styling_;
};

} // namespace Typorum
