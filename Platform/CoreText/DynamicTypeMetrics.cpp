/*
 * Looks up point sizes in a fixed table with one row per text style and one column per size
 * category. Scale factors are derived from the same table, so the two cannot disagree.
 */
#include "CoreText/DynamicTypeMetrics.h"

#include <array>

namespace CoreText::DynamicTypeMetrics {

namespace {

using Row = std::array<double, 12>; // XS S M L XL XXL XXXL AX1 AX2 AX3 AX4 AX5

// Each row follows the order of ContentSizeCategory from extraSmall on; a new category needs a
// column at the matching place in every row. Headline shares the body row.
const Row& row(TextStyle style) {
    static const Row largeTitle{31, 32, 33, 34, 36, 38, 40, 44, 48, 52, 56, 60};
    static const Row title1{25, 26, 27, 28, 30, 32, 34, 38, 43, 48, 53, 58};
    static const Row title2{19, 20, 21, 22, 24, 26, 28, 34, 39, 44, 50, 56};
    static const Row title3{17, 18, 19, 20, 22, 24, 26, 31, 37, 43, 49, 55};
    static const Row body{14, 15, 16, 17, 19, 21, 23, 28, 33, 40, 47, 53};
    static const Row callout{13, 14, 15, 16, 18, 20, 22, 26, 32, 38, 44, 51};
    static const Row subheadline{12, 13, 14, 15, 17, 19, 21, 25, 30, 36, 42, 49};
    static const Row footnote{12, 12, 12, 13, 15, 17, 19, 23, 27, 33, 38, 44};
    static const Row caption1{11, 11, 11, 12, 14, 16, 18, 22, 26, 32, 37, 43};
    static const Row caption2{11, 11, 11, 11, 13, 15, 17, 20, 24, 29, 34, 40};
    switch (style) {
    case TextStyle::largeTitle:
        return largeTitle;
    case TextStyle::title1:
        return title1;
    case TextStyle::title2:
        return title2;
    case TextStyle::title3:
        return title3;
    case TextStyle::headline:
    case TextStyle::body:
        return body;
    case TextStyle::callout:
        return callout;
    case TextStyle::subheadline:
        return subheadline;
    case TextStyle::footnote:
        return footnote;
    case TextStyle::caption1:
        return caption1;
    case TextStyle::caption2:
        return caption2;
    }
    // Reached only by a value outside the enumerators, which is sized as body.
    return body;
}

// `unspecified` is 0 in the enum and has no column, so the others shift down by one: extraSmall
// (1) reads column 0 and large (4) reads column 3, the one `unspecified` also uses.
std::size_t column(ContentSizeCategory category) {
    if (category == ContentSizeCategory::unspecified)
        return 3;
    return static_cast<std::size_t>(category) - 1;
}

} // namespace

double pointSize(TextStyle style, ContentSizeCategory category) {
    return row(style)[column(category)];
}

// Body at extraSmall gives 14 / 17, about 0.82; `large` and `unspecified` give exactly 1. The
// divisor is column 3, which is non-zero in every row.
double scaleFactor(TextStyle style, ContentSizeCategory category) {
    return pointSize(style, category) / pointSize(style, ContentSizeCategory::large);
}

} // namespace CoreText::DynamicTypeMetrics
