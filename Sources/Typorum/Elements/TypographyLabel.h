#pragma once
// A label that shows its text in a Typography: it resolves the style for its trait collection
// into a TypographyLayout, uses the layout's font, and turns the plain or attributed text it is
// given into text with the layout's line height, baseline offset, kerning, paragraph values,
// case and decoration. It keeps the styling current when the typography, its size caps, its
// alignment or line-break mode, the text size or Bold Text change. Restyling always starts from
// the text the caller gave (so an upper-case style can be undone and every run of attributed
// text picks up a new font), never from the styled text the label shows.

#include "Typorum/Elements/TypographyStyling.h"
#include "UIKit/UILabel.h"

#include <optional>

namespace Typorum {

class TypographyLabel : public UIKit::UILabel {
public:
    // Create with UIKit::make<TypographyLabel>(typography).
    explicit TypographyLabel(Typography typography) : styling_(std::move(typography)) {}
    void build() override;

    // Present from the end of build() on.
    const std::optional<TypographyLayout>& layout() const { return styling_.layout; }
    virtual void setLayout(std::optional<TypographyLayout> layout) { styling_.layout = std::move(layout); }
    const Typography& typography() const { return styling_.typography; }
    // Always generates the layout again, even for an equal value.
    virtual void setTypography(Typography typography);
    std::optional<CGFloat> maximumPointSize() const { return styling_.maximumPointSize; }
    virtual void setMaximumPointSize(std::optional<CGFloat> size);
    // Wins over maximumPointSize where both are set.
    std::optional<CGFloat> maximumScaleFactor() const { return styling_.maximumScaleFactor; }
    virtual void setMaximumScaleFactor(std::optional<CGFloat> factor);

    // The getters are the platform label's: the styled text (with the case applied).
    void setText(std::optional<std::string> text) override;
    void setAttributedText(std::shared_ptr<UIKit::NSAttributedString> text) override;
    void setTextAlignment(UIKit::NSTextAlignment alignment) override;
    void setLineBreakMode(UIKit::NSLineBreakMode mode) override;
    void traitCollectionDidChange(const UIKit::UITraitCollection& previous) override;

    // New layout for the current traits, its font on the label, then the text restyled.
    virtual void adjustFonts();
    // Hooks for subclasses: colour appearance and size-class changes (and once at build).
    virtual void adjustColors() {}
    virtual void adjustBreakpoint() {}

private:
    Typography::LineMode lineMode() const;
    void styleText(const std::optional<std::string>& text);
    void styleAttributedText(const std::shared_ptr<UIKit::NSAttributedString>& text);
    void restyleText();

    TypographyStyling styling_;
};

} // namespace Typorum
