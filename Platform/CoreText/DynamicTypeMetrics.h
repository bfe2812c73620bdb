#pragma once
// Dynamic Type: the point size of each text style at each content size category, the table the
// font metrics scale by (factor = size at the category ÷ size at `large`).

#include <optional>

namespace CoreText {

// In increasing order; `unspecified` reads as `large` for sizing.
enum class ContentSizeCategory {
    unspecified,
    extraSmall,
    small,
    medium,
    large,
    extraLarge,
    extraExtraLarge,
    extraExtraExtraLarge,
    accessibilityMedium,
    accessibilityLarge,
    accessibilityExtraLarge,
    accessibilityExtraExtraLarge,
    accessibilityExtraExtraExtraLarge,
};

enum class TextStyle {
    largeTitle,
    title1,
    title2,
    title3,
    headline,
    subheadline,
    body,
    callout,
    footnote,
    caption1,
    caption2
};

namespace DynamicTypeMetrics {
double pointSize(TextStyle style, ContentSizeCategory category);
// pointSize(style, category) ÷ pointSize(style, large).
double scaleFactor(TextStyle style, ContentSizeCategory category);
} // namespace DynamicTypeMetrics

} // namespace CoreText
