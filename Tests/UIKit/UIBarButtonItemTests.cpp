// A bar button item's VoiceOver texts reach the button the navigation bar shows for it, whether
// set before or after the bar shows the item.

#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIView.h"

#include <gtest/gtest.h>

using namespace UIKit;

TEST(UIBarButtonItem, HintAndLabelReachTheShownButton) {
    auto screen = make<UIViewController>();
    auto item = UIBarButtonItem::make(std::optional<std::string>("Done"));
    item->setAccessibilityIdentifier("doneButton");
    item->setAccessibilityHint("Saves the note.");
    screen->navigationItem()->setRightBarButtonItem(item);
    TestSupport::CheckedScreenDriver driver(make<UINavigationController>(screen));
    driver.runLoop();

    auto button = driver.find("doneButton");
    ASSERT_TRUE(button) << driver.dumpTree();
    EXPECT_EQ(button->accessibilityHint(), "Saves the note.");

    item->setAccessibilityHint("Saves the comment.");
    item->setAccessibilityLabel("Finish");
    EXPECT_EQ(button->accessibilityHint(), "Saves the comment.");
    EXPECT_EQ(button->accessibilityLabel(), "Finish");
}
