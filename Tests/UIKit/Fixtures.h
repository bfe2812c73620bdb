#pragma once
// Paths and one-time setup shared by the UIKit tests.

#include "CoreText/CTFontManager.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace UIKitTestFixtures {

inline std::filesystem::path sourceDir() {
    return VANTRA_TEST_SOURCE_DIR;
}
inline std::filesystem::path appFontFile() {
    return sourceDir() / "Resources/VantraCore_VantraCore/SF-Pro.ttf";
}
inline std::filesystem::path assetBundle() {
    return sourceDir() / "Tests/UIKit/fixtures/Bundle";
}
inline std::filesystem::path golden(const std::string& name) {
    return sourceDir() / "Tests/UIKit/golden" / (name + ".png");
}

// The app's font file, registered once per test process.
inline bool registerAppFonts() {
    static const bool registered = [] {
        std::optional<CoreText::CFError> error;
        return CoreText::CTFontManagerRegisterFontsForURL(appFontFile(),
                                                          CoreText::CTFontManagerScope::process, &error);
    }();
    return registered;
}

} // namespace UIKitTestFixtures
