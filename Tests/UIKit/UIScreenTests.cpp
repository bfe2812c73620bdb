#include "Foundation/NotificationCenter.h"
#include "UIKit/UIScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The screen is created on first use, often from inside a view that observes text-size changes
// and reads the screen's traits when told; creating it must therefore announce nothing.
TEST(UIScreenDeathTest, FirstUseAnnouncesNoTextSizeChange) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process, where the screen is not made yet
    EXPECT_EXIT(
        {
            int notices = 0;
            auto token = Foundation::NotificationCenter::defaultCenter().addObserver(
                UIKit::UIContentSizeCategoryDidChangeNotification, nullptr, std::nullopt,
                [&notices](const Foundation::Notification&) { ++notices; });
            UIKit::UIScreen::main();
            std::exit(notices);
        },
        testing::ExitedWithCode(0), "");
}

TEST(UIScreen, ResetAnnouncesAChangedTextSize) {
    auto& screen = UIKit::UIScreen::main();
    screen.setPreferredContentSizeCategory(UIKit::UIContentSizeCategory::extraLarge);
    int notices = 0;
    auto token = Foundation::NotificationCenter::defaultCenter().addObserver(
        UIKit::UIContentSizeCategoryDidChangeNotification, nullptr, std::nullopt,
        [&notices](const Foundation::Notification&) { ++notices; });
    screen.reset();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(screen.traitCollection().preferredContentSizeCategory(), UIKit::UIContentSizeCategory::large);
}
