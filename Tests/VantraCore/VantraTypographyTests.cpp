/*
 * Checks the app's type scale and the fonts behind it: the ten styles, how they bind to a font
 * family, how fonts are registered, and what a missing face leads to. The family name is state
 * shared by the process, and a style takes it at its first read, so a test that sets the family
 * holds a ScopedTypeScale first and sets it before reading the style. Registered faces outlast a
 * call that fails, and registering one again throws, so each fixture test uses face names of its
 * own.
 */
#include "AppTestSupport/CoreTestSupport.h"
#include "Foundation/Testing/LogCapture.h"
#include "Typorum/Extensions/UIFont+Registration.h"
#include "Typorum/Typography/FontFamily.h"
#include "Typorum/Typography/TypographyLayout.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIScreen.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Utilities/Extensions/TypographyFont.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using Typorum::Typography;
using Weight = Typography::FontWeight;
using TextStyle = UIKit::UIFont::TextStyle;

namespace {

// A resource bundle whose face lists publish installed files under names of their own.
struct FaceListBundle {
    CoreTestSupport::ScopedBundle bundle{CoreTestSupport::ScopedBundle::Role::module, {}};
    void add(const std::string& file, const std::string& face) {
        CoreTestSupport::writeFile(bundle.path() / file,
                                   "vantra-font-faces 1\nface " + face + " Inter-Regular.otf\n");
    }
};

} // namespace

TEST(VantraTypography, TenStyles) {
    VantraTypography::ScopedTypeScale scale; // the styles are read afresh, the family comes back
    struct Row {
        const char* name;
        Typography& style;
        Weight weight;
        Typorum::CGFloat size, lineHeight;
        TextStyle textStyle;
    };
    using VT = VantraTypography;
    const Row rows[] = {
        {"header1", VT::header1(), Weight::semibold, 34, 45, TextStyle::largeTitle},
        {"header2", VT::header2(), Weight::medium, 28, 34, TextStyle::largeTitle},
        {"header3", VT::header3(), Weight::light, 24, 29, TextStyle::largeTitle},
        {"header4", VT::header4(), Weight::semibold, 20, 22, TextStyle::largeTitle},
        {"header5", VT::header5(), Weight::semibold, 16, 22, TextStyle::largeTitle},
        {"bodyText", VT::bodyText(), Weight::regular, 16, 22, TextStyle::title1},
        {"buttonText", VT::buttonText(), Weight::bold, 14, 20, TextStyle::title2},
        {"caption", VT::caption(), Weight::bold, 12, 20, TextStyle::headline},
        {"tag", VT::tag(), Weight::semibold, 14, 20, TextStyle::subheadline},
        {"navigation", VT::navigation(), Weight::medium, 14, 20, TextStyle::subheadline},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.style.fontFamily()->familyName(), "SFPro");
        EXPECT_EQ(row.style.fontFamily()->fontNameSuffix(), "");
        EXPECT_EQ(row.style.fontWeight(), row.weight);
        EXPECT_EQ(row.style.fontSize(), row.size);
        EXPECT_EQ(row.style.lineHeight(), row.lineHeight);
        EXPECT_EQ(row.style.textStyle(), row.textStyle);
        // Says that no style sets letter spacing or a text case of its own.
        EXPECT_EQ(row.style, row.style.letterSpacing(0).textCase(Typography::TextCase::none));
        EXPECT_FALSE(row.style.isFixed());
    }
}

TEST(VantraTypography, StylesKeepTheFamilyOfTheirFirstRead) {
    VantraTypography::ScopedTypeScale scale;
    EXPECT_EQ(VantraTypography::familyName(), "SFPro");
    // This read binds header1 to SFPro, so the later setFamilyName does not reach it, while
    // header2, first read afterwards, gets Other.
    const Typography& early = VantraTypography::header1();
    VantraTypography::setFamilyName("Other");
    EXPECT_EQ(VantraTypography::familyName(), "Other");
    EXPECT_EQ(VantraTypography::header1().fontFamily()->familyName(), "SFPro");
    EXPECT_EQ(&VantraTypography::header1(), &early);
    EXPECT_EQ(VantraTypography::header2().fontFamily()->familyName(), "Other");
}

TEST(VantraTypography, RegistersInOrderAndStopsAtTheFirstFailure) {
    FaceListBundle fixture;
    fixture.add("First.faces", "VTFirst-Regular");
    fixture.add("Second.faces", "VTSecond-Regular");
    // Taken after the fixture, which puts its own bundle in the module role.
    const auto& bundle = *Foundation::Bundle::module();
    EXPECT_NO_THROW(VantraTypography::registerFonts({}, std::nullopt, bundle));
    // The missing file comes first, so First.faces is not tried and its face stays unknown.
    EXPECT_THROW(VantraTypography::registerFonts({"Missing.faces", "First.faces"}, std::nullopt, bundle),
                 Typorum::RegisterError);
    EXPECT_EQ(UIKit::UIFont::init("VTFirst-Regular", 12), nullptr);
    // Here First succeeds before Missing fails, and it is not rolled back. The extension is given
    // apart from the names, where the calls around it pass whole file names.
    EXPECT_THROW(VantraTypography::registerFonts({"First", "Missing"}, "faces", bundle),
                 Typorum::RegisterError);
    EXPECT_NE(UIKit::UIFont::init("VTFirst-Regular", 12), nullptr);
    EXPECT_THROW(VantraTypography::registerFonts({"First.faces"}, std::nullopt, bundle),
                 Typorum::FontManagerError); // already registered
}

TEST(VantraTypography, PlainFontUsesTheLowerCaseWeightName) {
    VantraTypography::ScopedTypeScale scale;
    FaceListBundle fixture;
    fixture.add("Lower.faces", "VTLower-medium");
    Typorum::registerFont("Lower.faces", std::nullopt, std::nullopt, *Foundation::Bundle::module());
    // Set before navigation is first read; family, hyphen and lower-case weight then give
    // VTLower-medium.
    VantraTypography::setFamilyName("VTLower");
    const auto found = font(VantraTypography::navigation());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->fontName(), "VTLower-medium");
    EXPECT_EQ(found->pointSize(), 14);
    // This path gives null for a missing face, where generateLayout falls back to the system font.
    EXPECT_EQ(font(VantraTypography::header1()), nullptr); // "VTLower-semibold" is not installed
}

TEST(VantraTypography, HubRegistersTheAppFontOrKeepsTheFamily) {
    VantraTypography::ScopedTypeScale scale;
    // Bold text changes the face a layout picks, so the screen starts from its defaults.
    UIKit::UIScreen::main().reset();
    auto hub = VantraCoreServices::make(); // registers "SF-Pro.ttf" and chooses "SFPro"
    EXPECT_EQ(VantraTypography::familyName(), "SFPro");
    EXPECT_NE(UIKit::UIFont::init("SFPro-SemiBold", 12), nullptr);
    EXPECT_EQ(VantraTypography::header1().generateLayout(std::nullopt, nullptr).font()->fontName(),
              "SFPro-SemiBold");
    // With bold text on, caption's bold weight moves up to ExtraBold.
    UIKit::UIScreen::main().setBoldTextEnabled(true);
    EXPECT_EQ(VantraTypography::caption().generateLayout(std::nullopt, nullptr).font()->fontName(),
              "SFPro-ExtraBold");
    UIKit::UIScreen::main().reset();

    Foundation::LogCapture capture;
    // The failure is logged, not thrown, and Other is not chosen, so the styles do not name a
    // family whose fonts failed to load.
    hub->setupFonts(std::vector<std::string>{"Missing.ttf"}, "Other");
    EXPECT_EQ(VantraTypography::familyName(), "SFPro");
    EXPECT_TRUE(capture.contains("Font registration failed: urlNotFound"));
}

TEST(VantraTypography, MissingFaceFallsBackToTheSystemFont) {
    VantraTypography::ScopedTypeScale scale;
    VantraTypography::setFamilyName("NotInstalled");
    Foundation::LogCapture capture;
    // tag is semibold at 14, and the system font keeps both: 14 points and weight 600.
    const auto layout = VantraTypography::tag().generateLayout(std::nullopt, nullptr);
    EXPECT_EQ(layout.font()->pointSize(), 14);
    EXPECT_EQ(layout.font()->weight(), 600);
    EXPECT_TRUE(capture.contains("Custom font <private> not properly installed."));
}
