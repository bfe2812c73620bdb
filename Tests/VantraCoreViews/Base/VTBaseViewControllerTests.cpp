/*
 * Checks that a base screen puts its own item at the left of the navigation bar and that a tap on
 * it ends in the screen's virtual back handler, which by itself navigates nowhere. Both tests wrap
 * a screen in a navigation controller, hand that to the driver and run the loop before they read
 * the item or tap it. One pushes a subclass that counts the calls, the other uses the plain base
 * as the root.
 */
#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIImage.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIView.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Base/VTBaseViewController.h"

#include <gtest/gtest.h>

using namespace VantraCore;

namespace {

// Counts the tap and then calls the base, so the later check on the top controller covers what the
// base handler does as well.
class CountingBackScreen : public VTBaseViewController {
public:
    int backTaps = 0;
    // Compared by address with the item the test holds, and null until the first tap.
    UIKit::UIBarButtonItem* sender = nullptr;
    void backButtonAction(UIKit::UIBarButtonItem& item) override {
        ++backTaps;
        sender = &item;
        VTBaseViewController::backButtonAction(item);
    }
};

} // namespace

TEST(VTBaseViewController, ShowsItsOwnBackItemWhoseTapReachesTheScreen) {
    auto first = UIKit::make<VTBaseViewController>();
    auto second = UIKit::make<CountingBackScreen>();
    auto navigation = UIKit::make<UIKit::UINavigationController>(first);
    TestSupport::CheckedScreenDriver driver(navigation);
    // Not animated, so no transition has to finish before the tap.
    navigation->pushViewController(second, false);
    driver.runLoop();

    auto item = second->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(item);
    EXPECT_EQ(item, second->barButtonItem()) << "the same item for the controller's life";
    EXPECT_EQ(item->style(), UIKit::UIBarButtonItem::Style::plain);
    ASSERT_TRUE(item->image());
    EXPECT_GT(item->image()->size().width, 0) << "the \"back\" asset";
    EXPECT_TRUE(UIKit::sameColor(item->image()->tintColor(), VantraColor::dark()));
    // `second` has a screen below it, which is when UIKit would normally show a back button of its
    // own.
    EXPECT_FALSE(navigation->navigationBar()->backButton()) << "the system back button is replaced";

    ASSERT_TRUE(driver.tap(item->view()));
    EXPECT_EQ(second->backTaps, 1);
    EXPECT_EQ(second->sender, item.get());
    EXPECT_EQ(navigation->topViewController(), second) << "the base does nothing on its own";
}

TEST(VTBaseViewController, ScreenWithoutOverrideIgnoresTheBackTap) {
    // A lone root has nothing to pop, yet it shows the item and takes the tap.
    auto root = UIKit::make<VTBaseViewController>();
    auto navigation = UIKit::make<UIKit::UINavigationController>(root);
    TestSupport::CheckedScreenDriver driver(navigation);
    driver.runLoop();
    auto item = root->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(item) << "also on the first screen";
    EXPECT_TRUE(driver.tap(item->view()));
    EXPECT_EQ(navigation->topViewController(), root);
}
