/*
 * Builds each text style from fixed values: weight, size, line height and a Dynamic Type text
 * style. The ten public methods pass theirs to one private helper, which adds the font family made
 * from familyName, so a setting common to all styles belongs there. Nothing is cached, so a
 * changed familyName shows in the next style read.
 */
#include "VantraCore/Main/DefinedTypography.h"

#include "VantraCore/Utilities/Extensions/StringFontFamily.h"

namespace VantraCore {

using Typorum::Typography;
using Weight = Typography::FontWeight;
using Style = UIKit::UIFont::TextStyle;

Typography DefinedTypography::style(Weight weight, Typorum::CGFloat size, Typorum::CGFloat lineHeight,
                                    Style textStyle) const {
    // Every style scales with Dynamic Type; the text style picks the curve, not the size.
    return Typography({.fontFamily = fontFamily(familyName),
                       .fontWeight = weight,
                       .fontSize = size,
                       .lineHeight = lineHeight,
                       .textStyle = textStyle});
}

Typography DefinedTypography::header1() const {
    return style(Weight::semibold, 34, 45, Style::largeTitle);
}
Typography DefinedTypography::header2() const {
    return style(Weight::medium, 28, 34, Style::largeTitle);
}
Typography DefinedTypography::header3() const {
    return style(Weight::light, 24, 29, Style::largeTitle);
}
Typography DefinedTypography::header4() const {
    return style(Weight::semibold, 20, 22, Style::largeTitle);
}
Typography DefinedTypography::header5() const {
    // Same size and line height as bodyText (16 on 22); the weight and the scaling curve set the
    // two apart.
    return style(Weight::semibold, 16, 22, Style::largeTitle);
}
Typography DefinedTypography::bodyText() const {
    return style(Weight::regular, 16, 22, Style::title1);
}
Typography DefinedTypography::buttonText() const {
    return style(Weight::bold, 14, 20, Style::title2);
}
Typography DefinedTypography::caption() const {
    return style(Weight::bold, 12, 20, Style::headline);
}
Typography DefinedTypography::tag() const {
    // Differs from navigation only in weight: both are 14 on 20 with the subheadline curve.
    return style(Weight::semibold, 14, 20, Style::subheadline);
}
Typography DefinedTypography::navigation() const {
    return style(Weight::medium, 14, 20, Style::subheadline);
}

} // namespace VantraCore
