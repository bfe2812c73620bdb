/*
 * Checks font registration, lookup by face name, system font weights and metrics, and scaling by
 * content size category. Registered fonts live in one library shared by the whole process, so the
 * tests affect each other's surroundings. Those that need the app's family register it first, and
 * those that add another font file take it out again at the end.
 */
#include "CoreText/CTFontManager.h"
#include "CoreText/FontLibrary.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIFontMetrics.h"
#include "UIKit/UILabel.h"

#include "Fixtures.h"

#include <gtest/gtest.h>

using namespace UIKit;
using namespace UIKitTestFixtures;
using CoreText::CFError;

TEST(UIFont, AppFamilyFacesResolveToInterFiles) {
    // More than one test calls this, so in a shared process a repeated call has to succeed as
    // well.
    ASSERT_TRUE(registerAppFonts());
    const std::pair<const char*, const char*> cases[] = {
        {"SFPro-Light", "Inter-Light.otf"},   {"SFPro-Regular", "Inter-Regular.otf"},
        {"SFPro-Medium", "Inter-Medium.otf"}, {"SFPro-SemiBold", "Inter-SemiBold.otf"},
        {"SFPro-Bold", "Inter-Bold.otf"},     {"SFPro-ExtraBold", "Inter-ExtraBold.otf"},
    };
    for (const auto& [name, file] : cases) {
        auto font = UIFont::init(name, 17);
        ASSERT_NE(font, nullptr) << name;
        // The font keeps the name it was asked for, although the file behind it is an Inter one.
        EXPECT_EQ(font->fontName(), name);
        EXPECT_EQ(font->familyName(), "SFPro");
        EXPECT_EQ(CoreText::FontLibrary::shared().face(name)->file.filename(), file);
    }
    // Exact, case-sensitive names only; faces the file does not carry are absent.
    EXPECT_EQ(UIFont::init("SFPro-medium", 14), nullptr);
    // An unknown face gives null, not a substitute, so callers must check the result.
    EXPECT_EQ(UIFont::init("SFPro-Thin", 14), nullptr);
    EXPECT_EQ(UIFont::init("SFPro-SemiBoldItalic", 14), nullptr);
    // Any weight of the family lands on the nearest registered face.
    EXPECT_EQ(CoreText::FontLibrary::shared().closestFace("SFPro", 900, false)->postScriptName,
              "SFPro-ExtraBold");
    // Nothing lighter than Light is registered, so 100 ends there, just as 900 ends at ExtraBold.
    EXPECT_EQ(CoreText::FontLibrary::shared().closestFace("SFPro", 100, false)->postScriptName,
              "SFPro-Light");
}

TEST(UIFont, RegistrationErrors) {
    ASSERT_TRUE(registerAppFonts());
    using namespace CoreText;
    std::optional<CFError> error;
    // The app fonts are already registered at this point, so a second attempt fails without
    // disturbing the first.
    EXPECT_FALSE(CTFontManagerRegisterFontsForURL(appFontFile(), CTFontManagerScope::process, &error));
    // The same error variable serves each call, so its code must be read before the next one
    // overwrites it.
    EXPECT_EQ(error->code, kCTFontManagerErrorAlreadyRegistered);
    EXPECT_NE(UIFont::init("SFPro-Bold", 12), nullptr) << "fonts stay usable";

    EXPECT_FALSE(
        CTFontManagerRegisterFontsForURL("/nonexistent/font.ttf", CTFontManagerScope::process, &error));
    EXPECT_EQ(error->code, kCTFontManagerErrorFileNotFound);
    // The file lies in the system font directory, but that does not count as registered through
    // the manager, so it cannot be unregistered.
    EXPECT_FALSE(CTFontManagerUnregisterFontsForURL(FontLibrary::systemFontDirectory() / "Inter-Thin.otf",
                                                    CTFontManagerScope::process, &error));
    EXPECT_EQ(error->code, kCTFontManagerErrorNotRegistered);
    // This file exists but is not a font, which separates a wrong format from a missing file.
    EXPECT_FALSE(CTFontManagerRegisterFontsForURL(sourceDir() / "CMakeLists.txt", CTFontManagerScope::process,
                                                  &error));
    EXPECT_EQ(error->code, kCTFontManagerErrorUnrecognizedFormat);
}

TEST(UIFont, RegisteringARealFontFileAndUnregisteringIt) {
    using namespace CoreText;
    const auto file = FontLibrary::systemFontDirectory() / "Inter-BlackItalic.otf";
    std::optional<CFError> error;
    ASSERT_TRUE(CTFontManagerRegisterFontsForURL(file, CTFontManagerScope::process, &error));
    EXPECT_NE(UIFont::init("Inter-BlackItalic", 10), nullptr);
    ASSERT_TRUE(CTFontManagerUnregisterFontsForURL(file, CTFontManagerScope::process, &error));
    // One unregister undoes the registration completely, so a second has nothing left to remove
    // and fails.
    EXPECT_FALSE(CTFontManagerUnregisterFontsForURL(file, CTFontManagerScope::process, &error));
}

TEST(UIFont, AFontFileBesideTheBundledOnesDrawsWithItsOwnFaces) {
    using namespace CoreText;
    // Inter Display is installed with Inter but is not one of the bundled faces.
    const auto file = FontLibrary::systemFontDirectory() / "InterDisplay-Bold.otf";
    std::optional<CFError> error;
    ASSERT_TRUE(CTFontManagerRegisterFontsForURL(file, CTFontManagerScope::process, &error));
    // Text and size are the same for both fonts, so a difference in width comes from the face that
    // was drawn. The margin of 5 points below keeps rounding from passing for a different face.
    auto width = [](const char* fontName) {
        auto label = make<UILabel>();
        label->setFont(UIFont::init(fontName, 40));
        label->setText("Hamburgefonstiv");
        return label->intrinsicContentSize().width;
    };
    // Its tighter spacing shows that fontconfig draws it, not a fallback to Inter.
    EXPECT_LT(width("InterDisplay-Bold"), width("Inter-Bold") - 5);
    // Puts the shared library back as it was for the tests that follow.
    ASSERT_TRUE(CTFontManagerUnregisterFontsForURL(file, CTFontManagerScope::process, &error));
}

TEST(UIFont, SystemFontWeightsAndMetrics) {
    // Some weights map to a face with another name: ultraLight to Thin and heavy to ExtraBold.
    const std::pair<UIFont::Weight, const char*> cases[] = {
        {UIFont::Weight::ultraLight, "Inter-Thin"},   {UIFont::Weight::light, "Inter-Light"},
        {UIFont::Weight::regular, "Inter-Regular"},   {UIFont::Weight::medium, "Inter-Medium"},
        {UIFont::Weight::semibold, "Inter-SemiBold"}, {UIFont::Weight::bold, "Inter-Bold"},
        {UIFont::Weight::heavy, "Inter-ExtraBold"},   {UIFont::Weight::black, "Inter-Black"},
    };
    for (const auto& [weight, name] : cases)
        EXPECT_EQ(UIFont::systemFont(17, weight)->fontName(), name);
    auto font = UIFont::systemFont(17);
    EXPECT_EQ(font->pointSize(), 17);
    EXPECT_GT(font->ascender(), 15);
    EXPECT_LT(font->descender(), -3);
    EXPECT_GT(font->capHeight(), 11);
    EXPECT_LT(font->capHeight(), font->ascender());
    // The descender is negative, so subtracting it adds the depth below the baseline: 16 - (-4) +
    // 0 would be 20.
    EXPECT_NEAR(font->lineHeight(), font->ascender() - font->descender() + font->leading(), 1e-9);
    // Metrics grow in proportion to the point size, so doubling 17 to 34 doubles the line height.
    EXPECT_NEAR(font->withSize(34)->lineHeight(), 2 * font->lineHeight(), 1e-9);
}

TEST(UIFontMetrics, ScalesByContentSizeCategory) {
    using Category = UIContentSizeCategory;
    struct Case {
        UIFont::TextStyle style;
        Category category;
        CGFloat base, expected;
    };
    // The base is scaled by a ratio that depends on style and category: 34 becomes 38, which is 34
    // × 19 / 17, and 24 becomes 36, which is 24 × 1.5. An unspecified category leaves the base as
    // it is.
    const Case cases[] = {
        {UIFont::TextStyle::body, Category::large, 17, 17},
        {UIFont::TextStyle::body, Category::extraSmall, 17, 14},
        {UIFont::TextStyle::body, Category::accessibilityExtraExtraExtraLarge, 17, 53},
        {UIFont::TextStyle::body, Category::extraLarge, 34, 38},
        {UIFont::TextStyle::footnote, Category::medium, 13, 12},
        {UIFont::TextStyle::largeTitle, Category::unspecified, 34, 34},
        {UIFont::TextStyle::caption1, Category::extraExtraExtraLarge, 24, 36},
    };
    for (const auto& c : cases) {
        UIFontMetrics metrics(c.style);
        EXPECT_DOUBLE_EQ(metrics.scaledValue(c.base, c.category), c.expected);
        UITraitCollection traits;
        traits.setPreferredContentSizeCategory(c.category);
        // The same ratio has to apply when a font is scaled and the category comes from traits
        // instead of a direct argument.
        EXPECT_DOUBLE_EQ(metrics.scaledFont(*UIFont::systemFont(c.base), &traits)->pointSize(), c.expected);
    }
    UITraitCollection large;
    large.setPreferredContentSizeCategory(Category::accessibilityLarge);
    UIFontMetrics body(UIFont::TextStyle::body);
    // The 20 is an upper limit on the point size, and this category would take 17 beyond it.
    EXPECT_EQ(body.scaledFont(*UIFont::systemFont(17), 20, &large)->pointSize(), 20) << "clamped";
    EXPECT_EQ(body.scaledValue(17), 17) << "the screen's default category is large";
}
