#pragma once
// A text view that shows and keeps its text in a Typography, as TypographyLabel does for a
// label: a layout for the current traits, its font on the view, every text styled through it
// (multi-line, with the view's alignment and word wrapping), restyled when the typography, its
// caps, the alignment, the text size or Bold Text change. Restyling starts from the caller's
// text, or from what the user typed since. No text container inset.

#include "Typorum/Typography/Typography.h"
#include "Typorum/Typography/TypographyLayout.h"
#include "UIKit/UITextView.h"

#include <optional>

namespace Typorum {

class TypographyTextView : public UIKit::UITextView {
public:
    // Create with UIKit::make<TypographyTextView>(typography).
    explicit TypographyTextView(Typography typography) : typography_(std::move(typography)) {}
    void build() override;

    const std::optional<TypographyLayout>& layout() const { return layout_; }
    virtual void setLayout(std::optional<TypographyLayout> layout) { layout_ = std::move(layout); }
    const Typography& typography() const { return typography_; }
    virtual void setTypography(Typography typography);
    std::optional<CGFloat> maximumPointSize() const { return maximumPointSize_; }
    virtual void setMaximumPointSize(std::optional<CGFloat> size);
    std::optional<CGFloat> maximumScaleFactor() const { return maximumScaleFactor_; }
    virtual void setMaximumScaleFactor(std::optional<CGFloat> factor);

    void setText(std::optional<std::string> text) override;
    void setAttributedText(std::shared_ptr<UIKit::NSAttributedString> text) override;
    void setTextAlignment(UIKit::NSTextAlignment alignment) override;
    void traitCollectionDidChange(const UIKit::UITraitCollection& previous) override;

    virtual void adjustFonts();
    virtual void adjustColors() {}
    virtual void adjustBreakpoint() {}

private:
    enum class TextSetMode { text, attributedText };
    Typography::LineMode lineMode() const;
    void styleText(const std::optional<std::string>& text);
    void styleAttributedText(const std::shared_ptr<UIKit::NSAttributedString>& text);
    void restyleText();

    std::optional<TypographyLayout> layout_;
    Typography typography_;
    std::optional<CGFloat> maximumPointSize_;
    std::optional<CGFloat> maximumScaleFactor_;
    TextSetMode textSetMode_ = TextSetMode::text;
    std::optional<std::string> sourceText_;
    std::shared_ptr<UIKit::NSAttributedString> sourceAttributedText_;
    // The text as last styled: anything else means the user edited it.
    std::string shownText_;
};

} // namespace Typorum
