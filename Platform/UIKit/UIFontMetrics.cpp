/*
 * Both scaledValue overloads come down to one multiplication by the factor for a style and
 * category, and both scaledFont overloads to a resized copy that remembers its starting size.
 */
#include "UIKit/UIFontMetrics.h"

#include "UIKit/UIScreen.h"

#include <algorithm>
#include <limits>

namespace UIKit {

CGFloat UIFontMetrics::scaledValue(CGFloat value, UIContentSizeCategory category) const {
    return value * CoreText::DynamicTypeMetrics::scaleFactor(textStyle_, category);
}

CGFloat UIFontMetrics::scaledValue(CGFloat value, const UITraitCollection* traits) const {
    auto category = traits ? traits->preferredContentSizeCategory() : UIContentSizeCategory::unspecified;
    // Covers missing traits as well as traits that leave the category open.
    if (category == UIContentSizeCategory::unspecified)
        category = UIScreen::main().traitCollection().preferredContentSizeCategory();
    return scaledValue(value, category);
}

std::shared_ptr<UIFont> UIFontMetrics::scaledFont(const UIFont& font, const UITraitCollection* traits) const {
    // An infinite maximum makes std::min keep the scaled size.
    return scaledFont(font, std::numeric_limits<CGFloat>::infinity(), traits);
}

std::shared_ptr<UIFont> UIFontMetrics::scaledFont(const UIFont& font, CGFloat maximumPointSize,
                                                  const UITraitCollection* traits) const {
    auto scaled = font.withSize(std::min(scaledValue(font.pointSize(), traits), maximumPointSize));
    // Records the size before scaling: a 20-point font with factor 1.5 and maximum 28 becomes 28
    // points and remembers 20.
    scaled->setDynamicTypeOrigin(textStyle_, font.pointSize());
    return scaled;
}

} // namespace UIKit
