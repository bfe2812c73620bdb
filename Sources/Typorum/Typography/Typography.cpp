/*
 * Builds typography values, derives changed copies of them and turns them into layouts. A layout
 * starts with the family's font at the design size, scales font and line height by the text
 * style's metrics unless the typography is fixed, and then works out the baseline offset from the
 * results. Families requested by name come from a shared factory. Replacing it affects later
 * requests only, since a typography holds on to the family it was given.
 */
#include "Typorum/Typography/Typography.h"

#include "Foundation/FatalError.h"
#include "Typorum/Typography/DefaultFontFamily.h"
#include "Typorum/Typography/SystemFontFamily.h"
#include "Typorum/Typography/TypographyLayout.h"
#include "UIKit/UIFontMetrics.h"
#include "UIKit/UIScreen.h"

#include <cmath>
#include <typeinfo>
#include <utility>

namespace Typorum {

using FontWeight = Typography::FontWeight;
using FontStyle = Typography::FontStyle;
using TextCase = Typography::TextCase;
using TextDecoration = Typography::TextDecoration;

namespace {

// A function-local static is created on first use, so the factory exists even if a typography is
// built during another unit's static initialisation. The reference lets setFactory replace the
// stored pointer.
std::shared_ptr<const FontFamilyFactory>& factoryStorage() {
    static std::shared_ptr<const FontFamilyFactory> factory = std::make_shared<DefaultFontFamilyFactory>();
    return factory;
}

} // namespace

UIKit::UIFont::Weight systemWeight(FontWeight weight) {
    using W = UIKit::UIFont::Weight;
    switch (weight) {
    case FontWeight::ultralight:
        return W::ultraLight;
    case FontWeight::thin:
        return W::thin;
    case FontWeight::light:
        return W::light;
    case FontWeight::regular:
        return W::regular;
    case FontWeight::medium:
        return W::medium;
    case FontWeight::semibold:
        return W::semibold;
    case FontWeight::bold:
        return W::bold;
    case FontWeight::heavy:
        return W::heavy;
    case FontWeight::black:
        return W::black;
    }
    return W::regular;
}

Typography::Typography(Fields fields) : fields_(std::move(fields)) {
    // The other methods dereference the family without a check and rely on this one.
    Foundation::precondition(fields_.fontFamily != nullptr, "Typography needs a font family");
}

// The lambda runs before the delegated constructor, so the family is in place when the
// precondition tests it. A family already present in the fields is replaced, which lets
// familyName() pass its own fields unchanged.
Typography::Typography(const std::string& familyName, FontStyle fontStyle, Fields fields)
    : Typography([&] {
          fields.fontFamily = factory()->getFontFamily(familyName, fontStyle);
          return std::move(fields);
      }()) {}

std::shared_ptr<const FontFamilyFactory> Typography::factory() {
    return factoryStorage();
}

void Typography::setFactory(std::shared_ptr<const FontFamilyFactory> factory) {
    // Null is ignored and the current factory stays, because building by name calls through the
    // pointer without a test.
    if (factory)
        factoryStorage() = std::move(factory);
}

// One instance serves the whole process, so system typographies share a family and compare equal
// on it by address.
const std::shared_ptr<const FontFamily>& Typography::systemFamily() {
    static const std::shared_ptr<const FontFamily> family = std::make_shared<SystemFontFamily>();
    return family;
}

Typography Typography::makeSystemTypography(CGFloat fontSize, FontWeight weight,
                                            UIKit::UIFont::TextStyle style) {
    // The line height is rounded up to a whole point: a product of 20.4 becomes 21.
    return Typography(Fields{.fontFamily = systemFamily(),
                             .fontWeight = weight,
                             .fontSize = fontSize,
                             .lineHeight = std::ceil(fontSize * systemLineHeightMultiple),
                             .textStyle = style});
}

// Built on the first call and returned by reference from then on, so the font size is read once
// and later calls do not look at it again. The three functions below work the same way.
const Typography& Typography::systemLabel() {
    static const Typography value =
        makeSystemTypography(labelFontSize(), labelFontWeight, UIKit::UIFont::TextStyle::body);
    return value;
}
const Typography& Typography::systemButton() {
    static const Typography value =
        makeSystemTypography(buttonFontSize(), buttonFontWeight, UIKit::UIFont::TextStyle::subheadline);
    return value;
}
const Typography& Typography::system() {
    static const Typography value = makeSystemTypography(UIKit::UIFont::systemFontSize(), FontWeight::regular,
                                                         UIKit::UIFont::TextStyle::callout);
    return value;
}
const Typography& Typography::smallSystem() {
    static const Typography value = makeSystemTypography(
        UIKit::UIFont::smallSystemFontSize(), FontWeight::regular, UIKit::UIFont::TextStyle::footnote);
    return value;
}

// An equal name returns a plain copy without asking the factory. Otherwise the style is inferred
// from the suffix, as a family does not expose one: no suffix means regular, and anything else
// counts as italic.
Typography Typography::familyName(const std::string& name) const {
    if (fields_.fontFamily->familyName() == name)
        return *this;
    const FontStyle style =
        fields_.fontFamily->fontNameSuffix().empty() ? FontStyle::regular : FontStyle::italic;
    return Typography(name, style, fields_);
}

// The member pointer selects the field, so one body serves all the modifiers. An equal value
// returns a copy as it is; a new value goes into copied fields and through the checking
// constructor, and this object stays unchanged.
template <class T> Typography Typography::withField(T Fields::*field, T value) const {
    if (fields_.*field == value)
        return *this;
    Fields changed = fields_;
    changed.*field = std::move(value);
    return Typography(std::move(changed));
}

Typography Typography::fontWeight(FontWeight weight) const {
    return withField(&Fields::fontWeight, weight);
}
Typography Typography::fontSize(CGFloat size) const {
    return withField(&Fields::fontSize, size);
}
Typography Typography::lineHeight(CGFloat height) const {
    return withField(&Fields::lineHeight, height);
}
Typography Typography::letterSpacing(CGFloat spacing) const {
    return withField(&Fields::letterSpacing, spacing);
}
Typography Typography::textCase(TextCase value) const {
    return withField(&Fields::textCase, value);
}
Typography Typography::decoration(TextDecoration value) const {
    return withField(&Fields::textDecoration, value);
}
Typography Typography::fixed() const {
    return withField(&Fields::isFixed, true);
}

// Two typographies built separately from the same name hold different family objects, so address
// comparison alone would call them unequal. The dynamic type is compared as well, because families
// of different classes may share a name and still produce different fonts.
bool Typography::operator==(const Typography& other) const {
    const auto& a = *fields_.fontFamily;
    const auto& b = *other.fields_.fontFamily;
    const bool sameFamily = &a == &b || (typeid(a) == typeid(b) && a.familyName() == b.familyName() &&
                                         a.fontNameSuffix() == b.fontNameSuffix());
    const Fields& o = other.fields_;
    return sameFamily && fields_.fontWeight == o.fontWeight && fields_.fontSize == o.fontSize &&
           fields_.lineHeight == o.lineHeight && fields_.letterSpacing == o.letterSpacing &&
           fields_.paragraphIndent == o.paragraphIndent && fields_.paragraphSpacing == o.paragraphSpacing &&
           fields_.textCase == o.textCase && fields_.textDecoration == o.textDecoration &&
           fields_.textStyle == o.textStyle && fields_.isFixed == o.isFixed;
}

// Fixed refers to the size, which is not scaled to the user's text size. The traits still count,
// as the family may use them for Bold Text.
std::shared_ptr<UIKit::UIFont> Typography::generateFixedFont(const UIKit::UITraitCollection* traits) const {
    return fields_.fontFamily->font(fields_.fontWeight, fields_.fontSize, traits);
}

// The limit applies to the font, and the line height follows the outcome. Take size 16, line
// height 24 and limit 20. A font scaled to 18 is under the limit, so the line height is scaled by
// the same metrics. A font that would reach 24 is held at 20, and the line height becomes 20 / 16
// * 24 = 30. A font landing exactly on the limit is treated as capped. Fixed typographies ignore
// the limit.
TypographyLayout Typography::generateLayout(std::optional<CGFloat> maximumPointSize,
                                            const UIKit::UITraitCollection* traits) const {
    auto font = generateFixedFont(traits);
    CGFloat lineHeight = fields_.lineHeight;
    if (!fields_.isFixed) {
        const UIKit::UIFontMetrics metrics(fields_.textStyle);
        if (!maximumPointSize) {
            font = metrics.scaledFont(*font, traits);
            lineHeight = metrics.scaledValue(lineHeight, traits);
        } else {
            font = metrics.scaledFont(*font, *maximumPointSize, traits);
            // The font is already replaced by its scaled version here, so this tests the final
            // size and not the design size.
            if (*maximumPointSize > font->pointSize())
                lineHeight = metrics.scaledValue(lineHeight, traits);
            else // capped: keep the design ratio of line height to size
                lineHeight = font->pointSize() / fields_.fontSize * fields_.lineHeight;
        }
    }
    // Needs the final font and line height, so it follows the scaling. It is also a statement of
    // its own because the font is moved away in the next one, where the order of evaluating
    // arguments is not guaranteed.
    const CGFloat baselineOffset =
        TypographyLayout::baselineOffsetFor(lineHeight, *font, UIKit::UIScreen::main().scale());
    return TypographyLayout(std::move(font), lineHeight, baselineOffset, fields_.letterSpacing,
                            fields_.paragraphIndent, fields_.paragraphSpacing, fields_.textCase,
                            fields_.textDecoration);
}

TypographyLayout
Typography::generateLayoutWithMaximumScaleFactor(CGFloat maximumScaleFactor,
                                                 const UIKit::UITraitCollection* traits) const {
    // The factor is relative to the design size: 1.5 at size 16 sets a limit of 24 points.
    return generateLayout(std::optional<CGFloat>(maximumScaleFactor * fields_.fontSize), traits);
}

TypographyLayout Typography::generateLayout(std::optional<CGFloat> maximumScaleFactor,
                                            std::optional<CGFloat> maximumPointSize,
                                            const UIKit::UITraitCollection* traits) const {
    // The scale factor wins when both limits are given: factor 2 at size 16 allows 32 points, even
    // with a maximum point size of 20. With neither, scaling has no limit of its own here.
    if (maximumScaleFactor)
        return generateLayoutWithMaximumScaleFactor(*maximumScaleFactor, traits);
    return generateLayout(maximumPointSize, traits);
}

} // namespace Typorum
