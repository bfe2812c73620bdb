#pragma once
// What the typography views share: the style and its size caps, the layout generated from them,
// which text setter was used last with the text the caller gave, and the order in which a trait
// change reaches the fonts, colours and breakpoint hooks.

#include "Typorum/Typography/Typography.h"
#include "Typorum/Typography/TypographyLayout.h"
#include "UIKit/NSAttributedString.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace UIKit {
class UITraitCollection;
}

namespace Typorum {

struct TypographyStyling {
    enum class TextSetMode { text, attributedText };

    explicit TypographyStyling(Typography typography) : typography(std::move(typography)) {}

    std::optional<TypographyLayout> layout;
    Typography typography;
    std::optional<CGFloat> maximumPointSize;
    std::optional<CGFloat> maximumScaleFactor;
    TextSetMode textSetMode = TextSetMode::text;
    std::optional<std::string> sourceText;
    std::shared_ptr<UIKit::NSAttributedString> sourceAttributedText;

    // Stores a cap; true when the layout has to be generated again (a different value on a style
    // that scales).
    bool setCap(std::optional<CGFloat>& cap, std::optional<CGFloat> value) const;
    TypographyLayout generateLayout(const UIKit::UITraitCollection& traits) const;
    void recordText(std::optional<std::string> text);
    void recordAttributedText(std::shared_ptr<UIKit::NSAttributedString> text);
    // What the user typed replaces the caller's text (its characters; the old styling is dropped
    // so the new layout applies in full).
    void adoptEditedText(const std::string& text);
};

// Font appearance, then colour appearance, then breakpoint: each hook whose traits changed.
void dispatchTraitChange(const UIKit::UITraitCollection& traits, const UIKit::UITraitCollection& previous,
                         const std::function<void()>& adjustFonts, const std::function<void()>& adjustColors,
                         const std::function<void()>& adjustBreakpoint);

} // namespace Typorum
