/*
 * Exercises Typography as an immutable value with chained mutators, and the font families it
 * holds. The tests start from a small fixture style of size 16 and line height 24, derive new
 * values from it, and check both the result and the untouched source. Families are held through
 * shared pointers, so several checks compare pointers to show that an object was reused and not
 * rebuilt. The family factory is shared by the whole process, so the test that swaps it must put
 * it back.
 */
#include "Fixtures.h"
#include "Typorum/Typography/FontFamilyFactory.h"
#include "Typorum/Typography/SystemFontFamily.h"

using namespace Typorum;
using Foundation::allCases;
using Foundation::fromRawValue;
using Foundation::rawValue;
using namespace TyporumTestFixtures;
using Weight = Typography::FontWeight;

TEST(Typography, MemberwiseDefaultsAndRawValues) {
    const Typography t(
        {.fontFamily = appFamily(), .fontWeight = Weight::bold, .fontSize = 16, .lineHeight = 24});
    EXPECT_EQ(t.letterSpacing(), 0);
    EXPECT_EQ(t.paragraphIndent(), 0);
    EXPECT_EQ(t.paragraphSpacing(), 0);
    EXPECT_EQ(t.textCase(), Typography::TextCase::none);
    EXPECT_EQ(t.textDecoration(), Typography::TextDecoration::none);
    EXPECT_FALSE(t.isFixed());

    // Lookup needs an exact raw value: 450 lies between two weights and yields no value, with no
    // rounding to 400 or 500.
    EXPECT_EQ(fromRawValue<Weight>(400), Weight::regular);
    EXPECT_EQ(fromRawValue<Weight>(450), std::nullopt);
    EXPECT_EQ(fromRawValue<Weight>(401), std::nullopt);
    EXPECT_EQ(rawValue(Typography::FontStyle::regular), "normal");
    EXPECT_EQ(fromRawValue<Typography::TextDecoration>("line-through"),
              Typography::TextDecoration::strikethrough);
    // The raw string differs from the enumerator's name, so only "line-through" is found.
    EXPECT_EQ(fromRawValue<Typography::TextDecoration>("strikethrough"), std::nullopt);
    EXPECT_EQ(fromRawValue<Typography::TextCase>("Uppercase"), std::nullopt);
    EXPECT_EQ(allCases<Weight>().size(), 9u);
    EXPECT_EQ(rawValue(allCases<Weight>().back()), 900);
}

TEST(Typography, MutatorsChangeOneFieldOrCopy) {
    const Typography base = style().bold().fixed();
    const Typography bigger = base.fontSize(20);
    EXPECT_EQ(bigger.fontSize(), 20);
    EXPECT_EQ(bigger.lineHeight(), 24); // line height is left alone
    EXPECT_EQ(base.fontSize(), 16);

    // Each mutator here is given what base already holds (bold, fixed, 16, 24), so the result must
    // equal base and keep its family pointer.
    for (const Typography& same : {base.bold(), base.fixed(), base.fontSize(16), base.lineHeight(24)}) {
        EXPECT_EQ(same, base);
        EXPECT_EQ(same.fontFamily(), base.fontFamily()); // the very family object
    }
    EXPECT_EQ(base.regular().fontWeight(), Weight::regular);
    EXPECT_EQ(base.letterSpacing(1.5).letterSpacing(), 1.5);
    EXPECT_EQ(base.textCase(Typography::TextCase::uppercase).textCase(), Typography::TextCase::uppercase);
    EXPECT_EQ(base.decoration(Typography::TextDecoration::underline).textDecoration(),
              Typography::TextDecoration::underline);
    EXPECT_TRUE(style().fixed().isFixed());
}

TEST(Typography, FamilyNameKeepsTheStyleAndUsesTheCurrentFactory) {
    const Typography italic =
        style({.fontFamily = std::make_shared<DefaultFontFamily>("Old", Typography::FontStyle::italic)});
    const Typography renamed = italic.familyName("New");
    EXPECT_EQ(renamed.fontFamily()->familyName(), "New");
    EXPECT_EQ(renamed.fontFamily()->fontNameSuffix(), "Italic");
    EXPECT_EQ(style().familyName("New").fontFamily()->fontNameSuffix(), "");
    EXPECT_EQ(italic.familyName("Old").fontFamily(), italic.fontFamily());

    // Ignores both arguments, so a family that came through this factory can be recognised by its
    // pointer.
    struct SystemFactory : FontFamilyFactory {
        std::shared_ptr<const FontFamily> getFontFamily(const std::string&,
                                                        Typography::FontStyle) const override {
            return Typography::systemFamily();
        }
    };
    // Kept so that the end of the test can reinstall it; otherwise tests run later would get the
    // system family for each name.
    const auto original = Typography::factory();
    Typography::setFactory(std::make_shared<SystemFactory>());
    // The name must differ from "Old" here, because asking for the current name returns the family
    // already held without showing which factory is installed.
    EXPECT_EQ(italic.familyName("Other").fontFamily(), Typography::systemFamily());
    EXPECT_EQ(renamed.fontFamily()->familyName(), "New"); // made before the change
    Typography::setFactory(original);
}

TEST(Typography, SystemTypographiesRoundTheLineHeightUp) {
    struct Row {
        const Typography& typography;
        CGFloat size, lineHeight;
        UIKit::UIFont::TextStyle textStyle;
    };
    const Row rows[] = {{Typography::systemLabel(), 17, 23, UIKit::UIFont::TextStyle::body},
                        {Typography::systemButton(), 18, 24, UIKit::UIFont::TextStyle::subheadline},
                        {Typography::system(), 14, 19, UIKit::UIFont::TextStyle::callout},
                        {Typography::smallSystem(), 12, 16, UIKit::UIFont::TextStyle::footnote}};
    for (const auto& row : rows) {
        // Exact comparison works because these sizes and the rounded line heights are whole
        // numbers, which floating point holds exactly.
        EXPECT_EQ(row.typography.fontSize(), row.size);
        EXPECT_EQ(row.typography.lineHeight(), row.lineHeight);
        EXPECT_EQ(row.typography.textStyle(), row.textStyle);
        EXPECT_EQ(row.typography.fontWeight(), Weight::regular);
        EXPECT_EQ(row.typography.fontFamily(), Typography::systemFamily());
    }
}
