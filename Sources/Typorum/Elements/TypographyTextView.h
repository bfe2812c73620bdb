#pragma once
// A text view that shows and keeps its text in a Typography, as TypographyLabel does for a
// label: a layout for the current traits, its font on the view, every text styled through it
// (multi-line, with the view's alignment and word wrapping), restyled when the typography, its
// caps, the alignment, the text size or Bold Text change. Restyling starts from the caller's
// text, or from what the user typed since. No text container inset.

#include "Typorum/Elements/TypographyStyling.h"
#include "UIKit/UITextView.h"

#include <optional>

namespace Typorum {

class TypographyTextView : public UIKit::UITextView {
public:
    // Create with UIKit::make<TypographyTextView>(typography).
    explicit TypographyTextView(Typography typography) : styling_(std::move(typography)) {}
    void build() override;

    const std::optional<TypographyLayout>& layout() const { return styling_.layout; }
    virtual void setLayout(std::optional<TypographyLayout> layout) { styling_.layout = std::move(layout); }
    const Typography& typography() const { return styling_.typography; }
    virtual void setTypography(Typography typography);
    std::optional<CGFloat> maximumPointSize() const { return styling_.maximumPointSize; }
    virtual void setMaximumPointSize(std::optional<CGFloat> size);
    std::optional<CGFloat> maximumScaleFactor() const { return styling_.maximumScaleFactor; }
    virtual void setMaximumScaleFactor(std::optional<CGFloat> factor);

    void setText(std::optional<std::string> text) override;
    void setAttributedText(std::shared_ptr<UIKit::NSAttributedString> text) override;
    void setTextAlignment(UIKit::NSTextAlignment alignment) override;
    void traitCollectionDidChange(const UIKit::UITraitCollection& previous) override;

    virtual void adjustFonts();
    virtual void adjustColors() {}
    virtual void adjustBreakpoint() {}

private:
    Typography::LineMode lineMode() const;
    void styleText(const std::optional<std::string>& text);
    void styleAttributedText(const std::shared_ptr<UIKit::NSAttributedString>& text);
    void restyleText();

    // The text as last styled: anything else means the user edited it.
    std::string shownText_;
    TypographyStyling styling_;
};

} // namespace Typorum
