#pragma once
// Scales fonts and lengths of a text style with the user's content size category (Dynamic
// Type): factor = the style's size at the category ÷ its size at `large`.

#include "UIKit/UIFont.h"
#include "UIKit/UITraitCollection.h"

#include <memory>

namespace UIKit {

class UIFontMetrics {
public:
    explicit UIFontMetrics(UIFont::TextStyle textStyle) : textStyle_(textStyle) {}
    static UIFontMetrics defaultMetrics() { return UIFontMetrics(UIFont::TextStyle::body); }

    // Without traits: the screen's current content size category.
    std::shared_ptr<UIFont> scaledFont(const UIFont& font, const UITraitCollection* traits = nullptr) const;
    // Scales, then clamps to `maximumPointSize`.
    std::shared_ptr<UIFont> scaledFont(const UIFont& font, CGFloat maximumPointSize,
                                       const UITraitCollection* traits = nullptr) const;
    CGFloat scaledValue(CGFloat value, const UITraitCollection* traits = nullptr) const;
    CGFloat scaledValue(CGFloat value, UIContentSizeCategory category) const;

    UIFont::TextStyle textStyle() const { return textStyle_; }

private:
    UIFont::TextStyle textStyle_;
};

} // namespace UIKit
