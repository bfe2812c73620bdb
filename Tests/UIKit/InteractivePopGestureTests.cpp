/*
 * Drives drags through a navigation stack and checks which controller ends up on top. Each test
 * builds a Stack, whose constructor installs the navigation controller in the driver and pushes
 * the remaining screens unanimated. Each drag is followed by finishAnimations, so the checks see
 * the settled stack and not a transition halfway through.
 */
#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIView.h"

#include <gtest/gtest.h>

using namespace UIKit;

namespace {

// A navigation stack of `screens` plain controllers in a driven window.
struct Stack {
    // Needs at least one screen, because front() on an empty vector is undefined. The first
    // controller becomes the root, so pushing starts at index 1.
    explicit Stack(int screens) {
        for (int i = 0; i < screens; ++i)
            controllers.push_back(make<UIViewController>());
        navigation = make<UINavigationController>(controllers.front());
        driver.setRoot(navigation);
        for (int i = 1; i < screens; ++i)
            navigation->pushViewController(controllers[i], false);
        driver.finishAnimations();
    }
    // A swipe from the left edge across most of the screen.
    void swipeBack() {
        driver.drag({4, 400}, {300, 400});
        driver.finishAnimations();
    }
    // These references keep a popped controller alive, so tests can still compare against it.
    std::vector<std::shared_ptr<UIViewController>> controllers;
    std::shared_ptr<UINavigationController> navigation;
    TestSupport::CheckedScreenDriver driver;
};

// Counts the questions as well as agreeing, so a test can tell that the delegate was really
// consulted.
struct AlwaysBegin : UIGestureRecognizerDelegate {
    int asked = 0;
    bool gestureRecognizerShouldBegin(UIGestureRecognizer&) override {
        ++asked;
        return true;
    }
};

} // namespace

TEST(InteractivePopGesture, EdgeSwipePopsOnlyWithAScreenToGoBackTo) {
    Stack one(1);
    one.swipeBack();
    EXPECT_EQ(one.navigation->viewControllers().size(), 1u);

    Stack two(2);
    ASSERT_TRUE(two.navigation->interactivePopGestureRecognizer());
    EXPECT_EQ(two.navigation->interactivePopGestureRecognizer()->view(), two.navigation->view());
    two.driver.drag({200, 400}, {390, 400}); // not from the edge
    two.driver.finishAnimations();
    EXPECT_EQ(two.navigation->topViewController(), two.controllers[1]);
    // Travels only 36 points, against 296 in swipeBack(), so the pop is abandoned and the second
    // screen stays.
    two.driver.drag({4, 400}, {40, 400}, 2); // from the edge, but short and slow
    two.driver.finishAnimations();
    EXPECT_EQ(two.navigation->topViewController(), two.controllers[1]);
    two.swipeBack();
    EXPECT_EQ(two.navigation->topViewController(), two.controllers[0]);
}

TEST(InteractivePopGesture, CustomLeftItemTurnsItOffUnlessTheAppIsTheDelegate) {
    Stack stack(2);
    stack.controllers[1]->navigationItem()->setLeftBarButtonItem(UIBarButtonItem::make(std::string("Back")));
    stack.swipeBack();
    EXPECT_EQ(stack.navigation->topViewController(), stack.controllers[1]);

    auto appDelegate = std::make_shared<AlwaysBegin>();
    stack.navigation->interactivePopGestureRecognizer()->setDelegate(appDelegate);
    stack.swipeBack();
    // One question covers the whole swipe, and the delegate's yes outweighs the custom left item
    // still in place.
    EXPECT_EQ(appDelegate->asked, 1);
    EXPECT_EQ(stack.navigation->topViewController(), stack.controllers[0]);
}
