#pragma once
// Shared setup of the typography kit's tests: the app's font file registered once per process
// (its faces are "SFPro-<Weight>"), a family over it, and a clean screen per test.

#include "CoreText/CTFontManager.h"
#include "TestSupport/TemporaryDirectory.h"
#include "Typorum/Typography/DefaultFontFamily.h"
#include "Typorum/Typography/Typography.h"
#include "UIKit/UIScreen.h"

#include <gtest/gtest.h>

namespace TyporumTestFixtures {

inline bool registerAppFonts() {
    static const bool registered = [] {
        std::optional<CoreText::CFError> error;
        return CoreText::CTFontManagerRegisterFontsForURL(TestSupport::sourceDirectory() /
                                                              "Resources/VantraCore_VantraCore/SF-Pro.ttf",
                                                          CoreText::CTFontManagerScope::process, &error);
    }();
    return registered;
}

inline std::shared_ptr<const Typorum::FontFamily> appFamily() {
    return std::make_shared<Typorum::DefaultFontFamily>("SFPro", Typorum::Typography::FontStyle::regular);
}

// A style of the app family; size 16, line height 24, body curve unless changed.
inline Typorum::Typography style(Typorum::Typography::Fields fields = {}) {
    if (!fields.fontFamily)
        fields.fontFamily = appFamily();
    if (fields.fontSize == 0)
        fields.fontSize = 16;
    if (fields.lineHeight == 0)
        fields.lineHeight = 24;
    return Typorum::Typography(std::move(fields));
}

class TypographyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(registerAppFonts());
        UIKit::UIScreen::main().reset();
    }
    void TearDown() override { UIKit::UIScreen::main().reset(); }
};

} // namespace TyporumTestFixtures
