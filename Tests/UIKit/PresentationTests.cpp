/*
 * Exercises modal presentation from start to finish. A navigation controller around a recording
 * root fills the window; the tests present something over it, move time forward through the driver
 * and check the links between controllers, the completions and the lifetimes. Checks placed before
 * finishAnimations see a transition under way. Where a lifetime matters, a test keeps a weak
 * pointer and drops its own strong one, so expiry shows that nothing else holds the controller.
 * The last test turns to opening URLs and delivering universal links.
 */
#include "Foundation/Testing/LogCapture.h"
#include "RecordingViewController.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/NSUserActivity.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIApplicationDelegate.h"
#include "UIKit/UIButton.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIViewControllerAnimatedTransitioning.h"
#include "UIKit/UIViewControllerTransitioningDelegate.h"
#include "UIKit/UIWindow.h"
#include "UIKit/URLOpener.h"

#include <gtest/gtest.h>

using namespace UIKit;
using namespace UIKitTestFixtures;

namespace {

// Members are initialized in the order they are declared, and that order matters: home needs the
// log and nav needs home. The driver comes first and so is destroyed last, after the fixture has
// released its controllers.
struct Presented : ::testing::Test {
    TestSupport::CheckedScreenDriver driver;
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::shared_ptr<Recording<>> home = recording("home", log);
    std::shared_ptr<UINavigationController> nav = make<UINavigationController>(home);
    void SetUp() override { driver.setRoot(nav); }
};

TEST_F(Presented, DismissingThePresentedNavigationsRootClosesIt) {
    auto root = recording("flow", log);
    auto flow = make<UINavigationController>(root);
    flow->setModalPresentationStyle(UIModalPresentationStyle::overFullScreen);
    bool presented = false;
    home->present(flow, true, [&] { presented = true; });
    driver.finishAnimations();
    ASSERT_TRUE(presented);
    // The navigation controller does the presenting, yet home, its child, reports the same
    // presented controller.
    EXPECT_EQ(home->presentedViewController(), flow);
    EXPECT_EQ(root->presentingViewController(), nav); // children answer through their container
    // The root is part of what was presented and has nothing over it.
    EXPECT_EQ(root->presentedViewController(), nullptr);

    std::weak_ptr<UIViewController> weakFlow = flow, weakRoot = root;
    // The test's own references go away, this one before the dismissal and root's during it, so
    // the weak pointers can expire once the flow is closed.
    flow.reset();
    bool dismissed = false;
    // Nothing is presented over the root, so its dismiss call applies to the flow that contains
    // it.
    root->dismiss(true, [&] { dismissed = true; });
    root.reset();
    EXPECT_FALSE(dismissed); // after the animation
    driver.finishAnimations();
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(home->presentedViewController(), nullptr);
    EXPECT_TRUE(weakFlow.expired());
    EXPECT_TRUE(weakRoot.expired());
}

TEST_F(Presented, PresentingWhilePresentingShowsNothingAndLogs) {
    // Has to exist before the refused call below, or the message would not be captured.
    Foundation::LogCapture capture;
    auto first = recording("first", log);
    home->present(first, false);
    auto second = recording("second", log);
    // Comes before the loop has run for the first presentation. The second is dropped rather than
    // queued: it has no presenter even after everything has settled.
    home->present(second, false);
    driver.finishAnimations();
    EXPECT_EQ(nav->presentedViewController(), first);
    EXPECT_EQ(second->presentingViewController(), nullptr);
    EXPECT_TRUE(capture.contains("which is already presenting"));
}

TEST_F(Presented, DismissFromThePresenterClosesTheWholeChain) {
    auto a = recording("a", log), b = recording("b", log);
    // The driver runs between the two calls so that "a" is fully presented before it presents "b".
    home->present(a, false);
    driver.finishAnimations();
    a->present(b, false);
    driver.finishAnimations();
    EXPECT_EQ(b->presentingViewController(), a);
    std::weak_ptr<UIViewController> weakA = a, weakB = b;
    a.reset();
    b.reset();
    // Home presented just "a", but "b" stands on top of it and goes with it.
    home->dismiss(true);
    driver.finishAnimations();
    EXPECT_TRUE(weakA.expired());
    EXPECT_TRUE(weakB.expired());
    EXPECT_EQ(driver.visibleController(), home);
}

// Fades the presented view in over a second and reports the container it was given.
struct FadeAnimator : UIViewControllerAnimatedTransitioning {
    double transitionDuration(UIViewControllerContextTransitioning*) override { return 1; }
    void animateTransition(UIViewControllerContextTransitioning& context) override {
        auto view = context.view(UITransitionContextViewKey::to);
        // The animator puts the incoming view into the container itself.
        context.containerView()->addSubview(view);
        // Set before the animation block, so that the fade has 0 to start from.
        view->setAlpha(0);
        // The completion reports the end of the transition, and the presentation's own completion
        // waits for that. The context is captured by reference and must outlive the animation,
        // while the view is held by the first block.
        UIView::animate(
            1, [view] { view->setAlpha(1); }, [&context](bool) { context.completeTransition(true); });
    }
};
// Supplies a new animator for each presentation and leaves the other transitions to the defaults
// of the base class.
struct FadeDelegate : UIViewControllerTransitioningDelegate {
    std::shared_ptr<UIViewControllerAnimatedTransitioning>
    animationControllerForPresented(UIViewController&, UIViewController&, UIViewController&) override {
        return std::make_shared<FadeAnimator>();
    }
};

TEST_F(Presented, CustomTransitionRunsTheAnimatorAndIgnoresTouchesMeanwhile) {
    // The local variable keeps the delegate alive for the whole test, whatever hold the sheet has
    // on it.
    auto delegate = std::make_shared<FadeDelegate>();
    auto sheet = recording("sheet", log);
    sheet->setTransitioningDelegate(delegate);
    bool done = false;
    home->present(sheet, true, [&] { done = true; });
    // Lets the transition start; from here until it completes, touches are ignored.
    driver.runLoop();
    EXPECT_TRUE(UIApplication::shared().isIgnoringInteractionEvents());
    driver.advance(0.5);
    EXPECT_FALSE(done);
    // The fade lasts 1 second. At 0.5 it is still running, and 0.5 + 0.6 = 1.1 is past its end.
    driver.advance(0.6);
    EXPECT_TRUE(done);
    EXPECT_FALSE(UIApplication::shared().isIgnoringInteractionEvents());
    EXPECT_EQ(sheet->view()->alpha(), 1);
}

TEST_F(Presented, AlertActionsDismissThenRunTheirHandler) {
    std::vector<std::string> events;
    auto alert = UIAlertController::make("Sign out?", "You will need to sign in again.",
                                         UIAlertController::Style::alert);
    alert->addAction(
        UIAlertAction::make("Sign out", UIAlertAction::Style::destructive, [&](UIAlertAction& a) {
            // Asks for the visible alert from inside the handler, so the recorded text itself
            // shows whether the dismissal came first.
            events.push_back(*a.title() + (driver.visibleAlert() ? " while shown" : " after dismissal"));
        }));
    alert->addAction(UIAlertAction::make("Cancel", UIAlertAction::Style::cancel,
                                         [&](UIAlertAction&) { events.push_back("Cancel"); }));
    alert->addAction(UIAlertAction::make("Second cancel", UIAlertAction::Style::cancel));
    EXPECT_EQ(alert->actions().size(), 2u); // one cancel at most
    home->present(alert, true);
    driver.finishAnimations();
    ASSERT_EQ(driver.visibleAlert(), alert);

    // Two actions side by side, cancel on the left.
    auto cancel = alert->buttonForAction("Cancel"), signOut = alert->buttonForAction("Sign out");
    ASSERT_TRUE(cancel && signOut);
    // Both frames are converted to window coordinates, so they compare correctly whatever views
    // the buttons sit in.
    const CGRect c = cancel->convert(cancel->bounds(), nullptr),
                 s = signOut->convert(signOut->bounds(), nullptr);
    EXPECT_LT(c.minX(), s.minX());
    EXPECT_EQ(c.minY(), s.minY());

    std::weak_ptr<UIViewController> weakAlert = alert;
    alert.reset();
    // An unknown title taps nothing, and the alert stays up for the next line.
    EXPECT_FALSE(driver.tapAlertAction("Nope"));
    EXPECT_TRUE(driver.tapAlertAction("Sign out"));
    // Just one entry: the cancel handler did not run as part of the dismissal.
    EXPECT_EQ(events, (std::vector<std::string>{"Sign out after dismissal"}));
    EXPECT_EQ(driver.visibleController(), home);
    EXPECT_TRUE(weakAlert.expired());
}

TEST_F(Presented, ReplacingTheRootDuringAPresentationEndsItQuietly) {
    bool completed = false;
    home->present(recording("alert", log), true, [&] { completed = true; });
    // The driver has not run since the call to present, so the root is swapped before the
    // presentation can finish.
    driver.window()->setRootViewController(make<UIViewController>()); // mid-animation
    driver.finishAnimations();
    EXPECT_FALSE(completed) << "a discarded presentation does not complete";
    EXPECT_EQ(home->presentedViewController(), nullptr);
}

TEST_F(Presented, ReplacingTheRootDuringADismissalEndsItQuietly) {
    // The test holds on to the sheet so that it can look at the sheet's view after the dismissal
    // is cut short.
    auto sheet = recording("sheet", log);
    home->present(sheet, false);
    driver.finishAnimations();
    home->dismiss(true);
    driver.window()->setRootViewController(make<UIViewController>()); // mid-animation
    driver.finishAnimations();
    EXPECT_EQ(home->presentedViewController(), nullptr);
    // The view must have left the hierarchy although its animation never ran to the end. Asking
    // with viewIfLoaded avoids loading a view just for this check.
    EXPECT_EQ(sheet->viewIfLoaded()->superview(), nullptr);
}

TEST_F(Presented, FullScreenPresenterLeavesTheWindowUntilDismissed) {
    auto cover = recording("cover", log);
    cover->setModalPresentationStyle(UIModalPresentationStyle::fullScreen);
    home->present(cover, false);
    driver.finishAnimations();
    // A full-screen cover takes the presenter's view out of the window, and dismissing the cover
    // puts it back.
    EXPECT_EQ(nav->view()->window(), nullptr);
    cover->dismiss(false);
    driver.finishAnimations();
    EXPECT_EQ(nav->view()->window(), driver.window());
}

TEST_F(Presented, OpenedURLsAreRecordedAndUniversalLinksReachTheDelegate) {
    struct Delegate : UIApplicationDelegate {
        std::vector<std::string> links;
        bool continueUserActivity(UIApplication&, NSUserActivity& activity) override {
            // Returning false tells the application that the activity was not handled; one without
            // a web page URL falls under that too.
            if (activity.activityType() != NSUserActivityTypeBrowsingWeb || !activity.webpageURL())
                return false;
            links.push_back(activity.webpageURL()->absoluteString());
            return true;
        }
    };
    auto delegate = std::make_shared<Delegate>();
    UIApplication::shared().setDelegate(delegate);
    auto& app = UIApplication::shared();
    EXPECT_TRUE(app.canOpenURL(*Foundation::URL::fromString("https://example.org/a")));
    EXPECT_TRUE(app.canOpenURL(*Foundation::URL::fromString(UIApplication::openSettingsURLString)));
    // A custom scheme is refused until it has been added to the queried schemes, whereas the web
    // and settings URLs above need no such step.
    EXPECT_FALSE(app.canOpenURL(*Foundation::URL::fromString("telprompt://5551234")));
    app.addQueriesScheme("telprompt");
    EXPECT_TRUE(app.canOpenURL(*Foundation::URL::fromString("telprompt://5551234")));
    app.open(*Foundation::URL::fromString("telprompt://5551234"));
    // The driver's opener records the URL, so the test can read back what was opened. The size is
    // asserted because the next line indexes the list.
    ASSERT_EQ(driver.urlOpener()->opened.size(), 1u);
    EXPECT_EQ(driver.urlOpener()->opened[0].absoluteString(), "telprompt://5551234");

    EXPECT_TRUE(
        driver.deliverUniversalLink(*Foundation::URL::fromString("https://app.example/callback?code=1")));
    EXPECT_EQ(delegate->links, (std::vector<std::string>{"https://app.example/callback?code=1"}));
}

} // namespace
