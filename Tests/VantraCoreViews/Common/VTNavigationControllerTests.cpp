/*
 * Checks when the swipe from the leading edge may pop a screen. The rule is tested twice over, by
 * asking the controller directly as the gesture's delegate and by a real drag whose effect shows
 * in the stack. Animations are finished before the stack is read, since a pop ends with its
 * transition.
 */
#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIView.h"
#include "VantraCore/Modules/Base/VTBaseViewController.h"
#include "VantraCore/Modules/Common/VTNavigationController.h"

#include <gtest/gtest.h>

using namespace VantraCore;

namespace {

// The drag starts 4 points from the leading edge, where the pop gesture listens, and runs far
// enough across to complete a pop.
void swipeBack(UIKit::ScreenDriver& driver) {
    driver.drag({4, 400}, {300, 400});
    driver.finishAnimations();
}

} // namespace

TEST(VTNavigationController, PopGestureBeginsOnlyWithTwoScreens) {
    auto first = UIKit::make<VTBaseViewController>();
    auto navigation = UIKit::make<VTNavigationController>(first);
    TestSupport::CheckedScreenDriver driver(navigation);
    driver.runLoop();
    auto swipe = navigation->interactivePopGestureRecognizer();
    ASSERT_TRUE(swipe);
    EXPECT_EQ(swipe->delegate(), navigation) << "the controller takes over the swipe";
    EXPECT_TRUE(swipe->isEnabled());
    // With a single screen there is nothing to pop, so the delegate refuses and the drag below
    // leaves the stack at one.
    EXPECT_FALSE(navigation->gestureRecognizerShouldBegin(*swipe));
    swipeBack(driver);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);

    // The pushed screen shows the app's own back item, which alone would turn the swipe off.
    auto second = UIKit::make<VTBaseViewController>();
    navigation->pushViewController(second, true);
    driver.finishAnimations();
    // Without this back item the test would not cover the case it is meant for.
    ASSERT_TRUE(second->navigationItem()->leftBarButtonItem());
    EXPECT_TRUE(navigation->gestureRecognizerShouldBegin(*swipe));
    swipeBack(driver);
    EXPECT_EQ(navigation->topViewController(), first);

    UIKit::UIGestureRecognizer other;
    EXPECT_TRUE(navigation->gestureRecognizerShouldBegin(other))
        << "other recognisers it delegates may begin";
}

TEST(VTNavigationController, PresentedSingleScreenCannotBeSwipedAway) {
    auto tab = UIKit::make<VTNavigationController>();
    tab->pushViewController(UIKit::make<VTBaseViewController>(), false);
    TestSupport::CheckedScreenDriver driver(tab);
    auto confirmation = UIKit::make<VTBaseViewController>();
    auto presented = UIKit::make<VTNavigationController>(confirmation);
    tab->present(presented, false);
    driver.finishAnimations();
    swipeBack(driver);
    // The swipe must neither dismiss the presented controller nor empty its stack.
    EXPECT_EQ(tab->presentedViewController(), presented);
    EXPECT_EQ(presented->viewControllers().size(), 1u);
}
