/*
 * Keeps the source text and the inputs of the layout for a typography view, and decides which
 * changes call for new work. It touches no view itself: setCap() reports through its result, and
 * dispatchTraitChange() through the callbacks it is given.
 */
#include "Typorum/Elements/TypographyStyling.h"

#include "Typorum/Extensions/UITraitCollection+Typography.h"

namespace Typorum {

bool TypographyStyling::setCap(std::optional<CGFloat>& cap, std::optional<CGFloat> value) const {
    const bool changed = value != cap;
    cap = value;
    // Going from no cap to 20 on a scaling style gives true, and setting 20 again gives false. A
    // fixed style gives false too, though the value is stored.
    return changed && !typography.isFixed();
}

TypographyLayout TypographyStyling::generateLayout(const UIKit::UITraitCollection& traits) const {
    return typography.generateLayout(maximumScaleFactor, maximumPointSize, &traits);
}

void TypographyStyling::recordText(std::optional<std::string> text) {
    textSetMode = TextSetMode::text;
    sourceText = std::move(text);
    sourceAttributedText = nullptr;
}

void TypographyStyling::recordAttributedText(std::shared_ptr<UIKit::NSAttributedString> text) {
    textSetMode = TextSetMode::attributedText;
    sourceAttributedText = std::move(text);
    sourceText.reset();
}

void TypographyStyling::adoptEditedText(const std::string& text) {
    sourceText = text;
    // Both forms are filled and textSetMode stays as it was, so the next restyle takes the same
    // path as before the edit.
    sourceAttributedText = UIKit::NSAttributedString::make(text);
}

void dispatchTraitChange(const UIKit::UITraitCollection& traits, const UIKit::UITraitCollection& previous,
                         const std::function<void()>& adjustFonts, const std::function<void()>& adjustColors,
                         const std::function<void()>& adjustBreakpoint) {
    if (hasDifferentFontAppearance(traits, &previous))
        adjustFonts();
    if (traits.hasDifferentColorAppearance(previous))
        adjustColors();
    if (hasDifferentBreakpoint(traits, &previous))
        adjustBreakpoint();
}

} // namespace Typorum
