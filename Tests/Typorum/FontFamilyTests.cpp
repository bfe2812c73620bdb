/*
 * Checks how a font family turns a weight and the traits into a face name, and how it gets a font
 * by that name. The name tests need no installed font, so they use a made-up family and plain
 * TEST; tests that look fonts up or touch the screen use TypographyTest, which registers the app
 * faces and resets the screen. Legibility traits passed in settle Bold Text, and a null pointer
 * leaves the question to the screen.
 */
#include "Fixtures.h"
#include "Foundation/Testing/LogCapture.h"
#include "OSLog/Logger.h"
#include "Typorum/Typography/SystemFontFamily.h"
#include "UIKit/UIFont.h"
#include "UIKit/UITraitCollection.h"

using namespace Typorum;
using namespace TyporumTestFixtures;
using Weight = Typography::FontWeight;
using UIKit::UITraitCollection;

namespace {

UITraitCollection legibility(UIKit::UILegibilityWeight weight) {
    UITraitCollection traits;
    traits.setLegibilityWeight(weight);
    return traits;
}

// Lists its two weights heaviest first, so the search for the next heavier weight can't rely on
// the order of supportedWeights().
struct RegularAndBold : DefaultFontFamily {
    RegularAndBold() : DefaultFontFamily("Family", Typography::FontStyle::regular) {}
    std::vector<Weight> supportedWeights() const override { return {Weight::bold, Weight::regular}; }
};

} // namespace

TEST(FontFamily, FaceNamesWithAndWithoutBoldText) {
    const DefaultFontFamily regular("Family", Typography::FontStyle::regular);
    const DefaultFontFamily italic("Family", Typography::FontStyle::italic);
    const auto off = legibility(UIKit::UILegibilityWeight::regular);
    const auto on = legibility(UIKit::UILegibilityWeight::bold);
    EXPECT_EQ(italic.fontName(Weight::semibold, &off), "Family-SemiBoldItalic");
    EXPECT_EQ(regular.fontName(Weight::semibold, &off), "Family-SemiBold");
    EXPECT_EQ(regular.fontName(Weight::ultralight, &off), "Family-ExtraLight");
    EXPECT_EQ(regular.fontName(Weight::heavy, &off), "Family-ExtraBold");

    // Bold Text moves one weight up before the name is built: regular becomes medium, semibold
    // becomes bold. Black has nothing above it and stays.
    const std::pair<Weight, const char*> bold[] = {{Weight::regular, "Family-Medium"},
                                                   {Weight::semibold, "Family-Bold"},
                                                   {Weight::heavy, "Family-Black"},
                                                   {Weight::black, "Family-Black"}};
    for (const auto& [weight, name] : bold)
        EXPECT_EQ(regular.fontName(weight, &on), name);

    const RegularAndBold limited;
    // With only regular and bold on offer, light goes to the next supported weight, regular. Black
    // lies above both and comes down to bold.
    const std::pair<Weight, Weight> limitedBold[] = {
        {Weight::light, Weight::regular}, {Weight::regular, Weight::bold}, {Weight::black, Weight::bold}};
    for (const auto& [weight, expected] : limitedBold)
        EXPECT_EQ(limited.accessibilityBoldWeight(weight), expected);
    // An empty list of weights leaves the weight as it was.
    EXPECT_EQ(nextHeavierWeight(Weight::light, {}), Weight::light);
}

TEST_F(TypographyTest, BoldTextComesFromTheTraitsOrElseTheSystemSetting) {
    UIKit::UIScreen::main().setBoldTextEnabled(true);
    // Traits that are present but unspecified mean no Bold Text, even with the screen's setting
    // on.
    const auto unspecified = legibility(UIKit::UILegibilityWeight::unspecified);
    EXPECT_FALSE(FontFamily::isBoldTextEnabled(&unspecified));
    EXPECT_TRUE(FontFamily::isBoldTextEnabled(nullptr));
    EXPECT_EQ(appFamily()->fontName(Weight::regular, nullptr), "SFPro-Medium");
}

TEST_F(TypographyTest, InstalledFaceOrLoggedSystemFallback) {
    const auto off = legibility(UIKit::UILegibilityWeight::regular);
    const auto on = legibility(UIKit::UILegibilityWeight::bold);
    auto installed = appFamily()->font(Weight::semibold, 15, &off);
    EXPECT_EQ(installed->fontName(), "SFPro-SemiBold");

    OSLog::Logger::setRevealsPrivateData(true);
    Foundation::LogCapture capture;
    const DefaultFontFamily missing("Missing", Typography::FontStyle::regular);
    auto fallback = missing.font(Weight::bold, 15, &off);
    EXPECT_EQ(fallback->pointSize(), 15);
    EXPECT_EQ(fallback->weight(), 700);
    EXPECT_EQ(missing.font(Weight::bold, 15, &on)->weight(), 800); // the system family applies Bold Text
    const auto records = capture.records();
    ASSERT_EQ(records.size(), 2u); // one entry per request
    EXPECT_EQ(records[0].subsystem, "Typorum");
    EXPECT_EQ(records[0].category, "fonts");
    EXPECT_EQ(records[0].level, Foundation::LogLevel::error);
    EXPECT_EQ(records[0].message, "Custom font Missing-Bold not properly installed.");
    // The logged name is the one after the Bold Text step: bold moved up to heavy, whose face name
    // ends in ExtraBold.
    EXPECT_EQ(records[1].message, "Custom font Missing-ExtraBold not properly installed.");
    OSLog::Logger::setRevealsPrivateData(false);

    const SystemFontFamily system;
    EXPECT_EQ(system.familyName(), "");
    EXPECT_EQ(system.fontName(Weight::regular, &off), "-Regular");
    // Black is already the top weight, so Bold Text leaves it at 900.
    EXPECT_EQ(system.font(Weight::black, 12, &on)->weight(), 900);
}
