#pragma once
// What every typography view adds to its platform view, written once: the style and its size
// caps, the layout generated from them for the view's traits, the trait changes that regenerate
// it, and the colour and breakpoint hooks. A view says how the layout's font reaches it and how
// its text is restyled; everything else here behaves the same for labels, text views, fields and
// buttons.

#include "Typorum/Elements/TypographyStyling.h"
#include "UIKit/UIFont.h"
#include "UIKit/UITraitCollection.h"

#include <memory>
#include <optional>
#include <utility>

namespace Typorum {

template <class Base> class TypographyStyled : public Base {
public:
    // Present from the end of build() on.
    const std::optional<TypographyLayout>& layout() const { return styling_.layout; }
    virtual void setLayout(std::optional<TypographyLayout> layout) { styling_.layout = std::move(layout); }
    const Typography& typography() const { return styling_.typography; }
    // Always generates the layout again, even for an equal value.
    virtual void setTypography(Typography typography) {
        styling_.typography = std::move(typography);
        adjustFonts();
    }
    std::optional<CGFloat> maximumPointSize() const { return styling_.maximumPointSize; }
    virtual void setMaximumPointSize(std::optional<CGFloat> size) {
        if (styling_.setCap(styling_.maximumPointSize, size))
            adjustFonts();
    }
    // Wins over maximumPointSize where both are set.
    std::optional<CGFloat> maximumScaleFactor() const { return styling_.maximumScaleFactor; }
    virtual void setMaximumScaleFactor(std::optional<CGFloat> factor) {
        if (styling_.setCap(styling_.maximumScaleFactor, factor))
            adjustFonts();
    }

    void traitCollectionDidChange(const UIKit::UITraitCollection& previous) override {
        Base::traitCollectionDidChange(previous);
        dispatchTraitChange(
            this->traitCollection(), previous, [this] { adjustFonts(); }, [this] { adjustColors(); },
            [this] { adjustBreakpoint(); });
    }

    // New layout for the current traits, its font on the view, then the text restyled.
    virtual void adjustFonts() {
        setLayout(styling_.generateLayout(this->traitCollection()));
        applyFont(layout()->font());
        restyleText();
    }
    // Hooks for subclasses: colour appearance and size-class changes (and once at build).
    virtual void adjustColors() {}
    virtual void adjustBreakpoint() {}

protected:
    template <class... BaseArguments>
    explicit TypographyStyled(Typography typography, BaseArguments&&... arguments)
        : Base(std::forward<BaseArguments>(arguments)...), styling_(std::move(typography)) {}

    // The end of every view's build: the first layout, then the colour and breakpoint hooks.
    void styleAtBuild() {
        adjustFonts();
        adjustColors();
        adjustBreakpoint();
    }
    // Puts the layout's font where the view draws its text.
    virtual void applyFont(const std::shared_ptr<UIKit::UIFont>& font) = 0;
    // Styles the text again from what the caller gave (or the user typed).
    virtual void restyleText() = 0;

    TypographyStyling styling_;
};

} // namespace Typorum
