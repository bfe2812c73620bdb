/*
 * Exercises font registration against a throwaway bundle, and the two comparisons that tell
 * whether a trait change matters for fonts or for breakpoints. The registration test is one
 * sequence, because each step depends on whether the face is registered at that moment: unregister
 * too early, register, register again, unregister. Errors come in two kinds, one for a file the
 * bundle lacks and one carrying a Core Text code.
 */
#include "Fixtures.h"
#include "Foundation/Bundle.h"
#include "Typorum/Extensions/UIFont+Registration.h"
#include "Typorum/Extensions/UITraitCollection+Typography.h"
#include "UIKit/UIFont.h"

#include <fstream>

using namespace Typorum;
using UIKit::UITraitCollection;

namespace {

// A bundle with one face list publishing an installed file under a face name of its own.
struct FaceListBundle {
    // Declared before the bundle, which is built from its path and destroyed first.
    TestSupport::TemporaryDirectory folder;
    Foundation::Bundle bundle{folder.path()};
    FaceListBundle() {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test reads it.
        std::ofstream(folder.path() / "Test.faces")
            << "vantra-font-faces 1\nface TyporumTest-Regular Inter-Regular.otf\n";
    }
};

// Turns a FontManagerError into its code, after checking the domain; 0 means that the call
// returned without throwing.
int64_t coreTextCode(const std::function<void()>& call) {
    try {
        call();
    } catch (const FontManagerError& error) {
        EXPECT_EQ(error.error().domain, CoreText::kCTFontManagerErrorDomain);
        return error.error().code;
    }
    return 0;
}

} // namespace

TEST(FontRegistration, RegistersUnregistersAndReportsErrors) {
    FaceListBundle fixture;
    const auto& bundle = fixture.bundle;
    EXPECT_THROW(registerFont("Nothing", "ttf", std::nullopt, bundle), RegisterError);
    EXPECT_THROW(unregisterFont("Nothing", std::nullopt, std::nullopt, bundle), RegisterError);
    // The file exists but isn't registered yet, so the error comes from Core Text instead of being
    // a RegisterError.
    EXPECT_EQ(coreTextCode([&] { unregisterFont("Test", "faces", std::nullopt, bundle); }),
              CoreText::kCTFontManagerErrorNotRegistered);

    // No extension: the name carries it.
    registerFont("Test.faces", std::nullopt, std::nullopt, bundle);
    EXPECT_NE(UIKit::UIFont::init("TyporumTest-Regular", 12), nullptr);
    EXPECT_EQ(coreTextCode([&] { registerFont("Test", "faces", std::nullopt, bundle); }),
              CoreText::kCTFontManagerErrorAlreadyRegistered);
    // The refused second registration leaves the first one in force.
    EXPECT_NE(UIKit::UIFont::init("TyporumTest-Regular", 12), nullptr);

    unregisterFont("Test", "faces", std::nullopt, bundle);
    EXPECT_EQ(UIKit::UIFont::init("TyporumTest-Regular", 12), nullptr);
}

TEST(TraitChanges, FontAppearanceAndBreakpoint) {
    UITraitCollection base;
    base.setPreferredContentSizeCategory(UIKit::UIContentSizeCategory::large);
    base.setLegibilityWeight(UIKit::UILegibilityWeight::regular);
    base.setHorizontalSizeClass(UIKit::UIUserInterfaceSizeClass::compact);
    base.setVerticalSizeClass(UIKit::UIUserInterfaceSizeClass::regular);
    base.setUserInterfaceStyle(UIKit::UIUserInterfaceStyle::light);
    base.setDisplayScale(3);
    struct Row {
        const char* change;
        std::function<void(UITraitCollection&)> apply;
        bool font, breakpoint;
    };
    // Each row changes one trait of a copy of base to a value other than the one set above, so a
    // true result can be traced to that trait. Either size class counts as a breakpoint change.
    const Row rows[] = {
        {"text size",
         [](auto& t) { t.setPreferredContentSizeCategory(UIKit::UIContentSizeCategory::extraLarge); }, true,
         false},
        {"bold text", [](auto& t) { t.setLegibilityWeight(UIKit::UILegibilityWeight::bold); }, true, false},
        {"rotation", [](auto& t) { t.setVerticalSizeClass(UIKit::UIUserInterfaceSizeClass::compact); }, false,
         true},
        {"width", [](auto& t) { t.setHorizontalSizeClass(UIKit::UIUserInterfaceSizeClass::regular); }, false,
         true},
        {"dark mode", [](auto& t) { t.setUserInterfaceStyle(UIKit::UIUserInterfaceStyle::dark); }, false,
         false},
        {"scale", [](auto& t) { t.setDisplayScale(2); }, false, false},
    };
    for (const auto& row : rows) {
        UITraitCollection changed = base;
        row.apply(changed);
        EXPECT_EQ(hasDifferentFontAppearance(changed, &base), row.font) << row.change;
        EXPECT_EQ(hasDifferentBreakpoint(changed, &base), row.breakpoint) << row.change;
    }
    // Without previous traits both report a difference.
    EXPECT_TRUE(hasDifferentFontAppearance(base, nullptr));
    EXPECT_TRUE(hasDifferentBreakpoint(base, nullptr));
}
