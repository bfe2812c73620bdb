/*
 * Covers the path from a Typography and traits to a layout, and from the layout to the attributes
 * on a string. The main tests build traits for one content size category, call a generateLayout
 * overload, and compare the font, line height and styled text with numbers worked out from the
 * design size of 16 over 24. The others check the baseline offset on the pixel grid and which side
 * wins when the caller passes attributes too. TypographyTest is the base where the app's faces are
 * needed.
 */
#include "Fixtures.h"
#include "Typorum/Typography/TypographyLayout.h"
#include "UIKit/NSParagraphStyle.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UITraitCollection.h"

#include <cmath>

using namespace Typorum;
using namespace TyporumTestFixtures;
using Category = UIKit::UIContentSizeCategory;
using Key = UIKit::NSAttributedString::Key;
using TextStyle = UIKit::UIFont::TextStyle;
using UIKit::NSAttributedString;

namespace {

// Bold Text is set to off outright, so the expected faces stay at the regular weight unless a test
// changes the traits.
UIKit::UITraitCollection category(Category c) {
    UIKit::UITraitCollection traits;
    traits.setPreferredContentSizeCategory(c);
    traits.setLegibilityWeight(UIKit::UILegibilityWeight::regular);
    return traits;
}

// Reads the attribute at the first character. A missing one records a failure and yields an empty
// T; one of another type makes std::get throw.
template <class T> T value(const NSAttributedString& s, const Key& key) {
    auto v = s.attribute(key, 0);
    if (!v)
        ADD_FAILURE() << "missing " << key.rawValue;
    return v ? std::get<T>(*v) : T{};
}

const Typography::LineMode multi = Typography::LineMode::multi(UIKit::NSTextAlignment::center);

} // namespace

// Typography → attributes: what scales with the content size (font size, line height), what
// never does (kern, indent, spacing), and what the text gets (case, decoration).
TEST_F(TypographyTest, TypographyToAttributes) {
    using Case = Typography::TextCase;
    using Decoration = Typography::TextDecoration;
    // fontSize, lineHeight and shown are the expected results. An empty kern or decoration means
    // that the attribute must be absent from the string.
    struct Row {
        Typography typography;
        Category category;
        std::string text;
        CGFloat fontSize, lineHeight;
        std::optional<double> kern;
        std::string shown;
        std::optional<Key> decoration;
    };
    // The factors are asked from Core Text instead of being written down as numbers, each for the
    // text style its rows use.
    const CGFloat xxxl =
        CoreText::DynamicTypeMetrics::scaleFactor(TextStyle::body, Category::extraExtraExtraLarge);
    const CGFloat small = CoreText::DynamicTypeMetrics::scaleFactor(TextStyle::title1, Category::extraSmall);
    const CGFloat ax =
        CoreText::DynamicTypeMetrics::scaleFactor(TextStyle::body, Category::accessibilityMedium);
    // With a factor of 1 a scaling row would pass even if nothing scaled, so the test stops here
    // in that case.
    ASSERT_GT(xxxl, 1);
    ASSERT_LT(small, 1);
    // Letter spacing stays at 1.5 in the row where the size grows to 16 * ax, and the fixed style
    // keeps 16 over 24 at that same category.
    const Row rows[] = {
        {style(), Category::large, "Visit", 16, 24, std::nullopt, "Visit", std::nullopt},
        {style(), Category::extraExtraExtraLarge, "Visit", 16 * xxxl, 24 * xxxl, std::nullopt, "Visit",
         std::nullopt},
        {Typography(
             {.fontFamily = appFamily(), .fontSize = 16, .lineHeight = 24, .textStyle = TextStyle::title1}),
         Category::extraSmall, "Visit", 16 * small, 24 * small, std::nullopt, "Visit", std::nullopt},
        {style().letterSpacing(1.5), Category::accessibilityMedium, "Visit", 16 * ax, 24 * ax, 1.5, "Visit",
         std::nullopt},
        {style().fixed(), Category::accessibilityMedium, "Visit", 16, 24, std::nullopt, "Visit",
         std::nullopt},
        {style().textCase(Case::uppercase), Category::large, "new visit", 16, 24, std::nullopt, "NEW VISIT",
         std::nullopt},
        {style().textCase(Case::capitalize), Category::large, "new visit", 16, 24, std::nullopt, "New Visit",
         std::nullopt},
        {style().textCase(Case::lowercase), Category::large, "Straße", 16, 24, std::nullopt, "straße",
         std::nullopt},
        {style().decoration(Decoration::strikethrough), Category::large, "Was", 16, 24, std::nullopt, "Was",
         Key::strikethroughStyle},
        {style().decoration(Decoration::underline), Category::large, "Link", 16, 24, std::nullopt, "Link",
         Key::underlineStyle},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shown + " at category " + std::to_string(int(row.category)));
        const auto traits = category(row.category);
        // The two empty values are the scale factor cap and the point size cap, in that order.
        const auto layout = row.typography.generateLayout(std::nullopt, std::nullopt, &traits);
        EXPECT_NEAR(layout.font()->pointSize(), row.fontSize, 1e-9);
        EXPECT_NEAR(layout.lineHeight(), row.lineHeight, 1e-9);
        EXPECT_EQ(layout.font()->fontName(), "SFPro-Regular");

        const auto styled = layout.styleText(row.text, multi);
        EXPECT_EQ(styled->string(), row.shown);
        EXPECT_EQ(*value<std::shared_ptr<UIKit::UIFont>>(*styled, Key::font), *layout.font());
        const auto paragraph =
            value<std::shared_ptr<const UIKit::NSParagraphStyle>>(*styled, Key::paragraphStyle);
        EXPECT_EQ(paragraph->minimumLineHeight(), layout.lineHeight());
        EXPECT_EQ(paragraph->maximumLineHeight(), layout.lineHeight());
        EXPECT_EQ(paragraph->alignment(), UIKit::NSTextAlignment::center);
        EXPECT_EQ(value<double>(*styled, Key::baselineOffset), layout.baselineOffset());
        EXPECT_EQ(styled->attribute(Key::kern, 0).has_value(), row.kern.has_value());
        if (row.kern) {
            EXPECT_EQ(value<double>(*styled, Key::kern), *row.kern);
        }
        // Both keys are checked in each row, so a strikethrough can't bring an underline along. An
        // empty decoration equals neither key and asks for both to be absent.
        for (const Key& key : {Key::strikethroughStyle, Key::underlineStyle})
            EXPECT_EQ(styled->attribute(key, 0).has_value(), row.decoration == key);
        if (row.decoration) {
            EXPECT_EQ(value<int64_t>(*styled, *row.decoration), 1);
        }
        // Kerning, decoration and a case change can't come from the font alone, so they need
        // styled text even on one line. Line height doesn't count here: a plain style gives false.
        EXPECT_EQ(layout.needsStylingForSingleLine(),
                  row.kern.has_value() || row.decoration || row.typography.textCase() != Case::none);
    }
}

TEST_F(TypographyTest, BoldTextStillAppliesToAFixedStyle) {
    auto traits = category(Category::accessibilityLarge);
    traits.setLegibilityWeight(UIKit::UILegibilityWeight::bold);
    const auto layout = style().fixed().generateLayout(std::nullopt, &traits);
    // The fixed style ignores the large category and stays at 16, while Bold Text still moves
    // regular up to medium.
    EXPECT_EQ(layout.font()->fontName(), "SFPro-Medium");
    EXPECT_EQ(layout.font()->pointSize(), 16);
}

TEST_F(TypographyTest, SizeLimits) {
    const auto huge = category(Category::accessibilityExtraExtraExtraLarge);
    const Typography t = style();
    // The limit bites: the line height keeps the design ratio at the limited size.
    const auto limited = t.generateLayout(CGFloat(20), &huge);
    EXPECT_EQ(limited.font()->pointSize(), 20);
    // The design ratio is 24 / 16 = 1.5, and 1.5 * 20 = 30.
    EXPECT_EQ(limited.lineHeight(), 30);
    // A limit above the scaled size changes nothing.
    const auto xl = category(Category::extraLarge);
    const CGFloat factor = CoreText::DynamicTypeMetrics::scaleFactor(TextStyle::body, Category::extraLarge);
    const auto loose = t.generateLayout(CGFloat(100), &xl);
    EXPECT_NEAR(loose.font()->pointSize(), 16 * factor, 1e-9);
    EXPECT_NEAR(loose.lineHeight(), 24 * factor, 1e-9);
    // A scale factor wins over a point size.
    EXPECT_EQ(t.generateLayout(1.5, 18, &huge).font()->pointSize(), 24);
    // This call and the one before cap at 1.5 * 16 = 24, so the 18 given there has no effect. The
    // uncapped size checked next is above 24, which proves that the cap is at work.
    EXPECT_EQ(t.generateLayoutWithMaximumScaleFactor(1.5, &huge).font()->pointSize(), 24);
    EXPECT_GT(t.generateLayout(std::nullopt, std::nullopt, &huge).font()->pointSize(), 24);
}

TEST(TypographyLayout, BaselineOffsetOnThePixelGrid) {
    struct Row {
        CGFloat lineHeight, descender, leading, capHeight, scale, offset;
    };
    // The expected offsets are whole pixels: the second and third rows share their metrics and
    // give 1/2 at scale 2 but 1/3 at scale 3. In the last row the descender of 5 is more than the
    // 16 - 12 = 4 points left beside the cap height, and the offset is 0 instead of negative.
    const Row rows[] = {{24, -4.5, 0, 11.5, 3, 1.0},
                        {22, -3.9, 0.5, 12, 2, 0.5},
                        {22, -3.9, 0.5, 12, 3, 1.0 / 3},
                        {16, -5, 1, 12, 3, 0}};
    for (const auto& r : rows)
        EXPECT_DOUBLE_EQ(
            TypographyLayout::baselineOffsetFor(r.lineHeight, r.descender, r.leading, r.capHeight, r.scale),
            r.offset);
}

TEST_F(TypographyTest, LayoutAttributesWinOverAdditionalOnes) {
    const auto layout = style().letterSpacing(2).generateLayout(std::nullopt, nullptr);
    const NSAttributedString::Attributes additional = {{Key::font, UIKit::UIFont::systemFont(40)},
                                                       {Key::foregroundColor, UIKit::UIColor::red()},
                                                       {Key::kern, 9.0}};
    const auto single = layout.styleText("Hi", Typography::LineMode::single(), additional);
    // The three are font, kern and colour: the layout replaces the caller's font and its kern of 9
    // and lets the colour through.
    EXPECT_EQ(single->attributes(0).size(), 3u); // no paragraph style or baseline offset
    EXPECT_EQ(*value<std::shared_ptr<UIKit::UIFont>>(*single, Key::font), *layout.font());
    EXPECT_EQ(value<double>(*single, Key::kern), 2);
    EXPECT_EQ(*value<std::shared_ptr<UIKit::UIColor>>(*single, Key::foregroundColor), *UIKit::UIColor::red());

    // Without a kern of its own the caller's survives; no line break mode keeps the layout's.
    const auto plain = style().generateLayout(std::nullopt, nullptr);
    const auto kept = plain.styleText("Hi", multi, {{Key::kern, 9.0}});
    EXPECT_EQ(value<double>(*kept, Key::kern), 9);
    EXPECT_EQ(
        value<std::shared_ptr<const UIKit::NSParagraphStyle>>(*kept, Key::paragraphStyle)->lineBreakMode(),
        plain.paragraphStyle()->lineBreakMode());
    // With no kerning, decoration or extras a single line carries just the font.
    EXPECT_EQ(plain.styleText("Hi", Typography::LineMode::single())->attributes(0).size(), 1u);
    // A line height equal to the font's own has to give a multiple of 1, within floating-point
    // rounding.
    EXPECT_NEAR(TypographyLayout(plain.font(), plain.font()->lineHeight(), 0, 0, 0, 0,
                                 Typography::TextCase::none, Typography::TextDecoration::none)
                    .lineHeightMultiple(),
                1, 1e-12);
}
