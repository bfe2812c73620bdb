/*
 * Drives view controllers through pushes, pops, presentations, child embedding and tab switches,
 * and compares the exact order of their logged callbacks with a table. Each row runs in a fresh
 * Scene: its setup brings the controllers to a starting state, the shared log is cleared, and its
 * action produces the events that are compared. The driver has to run the animations or the run
 * loop before a log or a frame is read. The tests after the table check layout timing, release of
 * controllers, safe area insets and shake delivery.
 */
#include "RecordingViewController.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITabBar.h"
#include "UIKit/UITabBarController.h"
#include "UIKit/UITabBarItem.h"
#include "UIKit/UIView.h"
#include "UIKit/UIWindow.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace UIKit;
using namespace UIKitTestFixtures;

namespace {

// The controllers made by name write to one log, so their events interleave in real order. The map
// owns them: a popped controller stays alive until its entry is erased.
struct Scene {
    TestSupport::CheckedScreenDriver driver;
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::map<std::string, std::shared_ptr<Recording<>>> vc;
    std::shared_ptr<UINavigationController> nav;
    std::shared_ptr<UITabBarController> tabs;

    // Makes the controller on first use of a name: the map inserts a null pointer, which is then
    // filled in. Later uses give the same controller, but asking again after an erase makes a new
    // one.
    std::shared_ptr<Recording<>>& operator[](const std::string& name) {
        auto& c = vc[name];
        if (!c)
            c = recording(name, log);
        return c;
    }
    // Finishes the animations before returning, so that appearance events of a setup reach the log
    // before it is cleared.
    void root(std::shared_ptr<UIViewController> c) {
        driver.setRoot(std::move(c));
        driver.finishAnimations();
    }
    // Names run from the bottom of the stack to the top, so the last one is on screen.
    void navigation(std::vector<std::string> stack) {
        nav = make<UINavigationController>();
        std::vector<std::shared_ptr<UIViewController>> list;
        for (const auto& name : stack)
            list.push_back((*this)[name]);
        nav->setViewControllers(list);
        root(nav);
    }
};

// The expected log is compared whole, so an extra event fails a row just as a missing one does.
struct Case {
    const char* name;
    std::function<void(Scene&)> setup;
    std::function<void(Scene&)> act;
    Log expected;
};

// Asking for the views loads them here if they were not loaded yet. didMove comes last, once the
// child's view is in the parent's.
void embed(Scene& s, const std::string& parent, const std::string& child) {
    auto p = s[parent];
    auto c = s[child];
    p->addChild(c);
    p->view()->addSubview(c->view());
    c->didMove(p);
}

// Built on the first call and kept until the program ends, so a reference to a row stays valid.
// The suite takes its range from the size, so a new row becomes a test by itself.
const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"window root shows",
         [](Scene&) {},
         [](Scene& s) { s.root(s["A"]); },
         {"A.viewDidLoad", "A.viewWillAppear", "A.viewDidAppear"}},
        {"push animated",
         [](Scene& s) { s.navigation({"A"}); },
         [](Scene& s) {
             s.nav->pushViewController(s["B"], true);
             s.driver.finishAnimations();
         },
         {"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear", "A.viewDidDisappear", "B.viewDidAppear",
          "B.didMoveToParent"}},
        {"push without animation",
         [](Scene& s) { s.navigation({"A"}); },
         [](Scene& s) {
             s.nav->pushViewController(s["B"], false);
             s.driver.runLoop();
         },
         {"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear", "A.viewDidDisappear", "B.viewDidAppear",
          "B.didMoveToParent"}},
        {"pop animated",
         [](Scene& s) {
             s.navigation({"A", "B"});
         },
         [](Scene& s) {
             // A has been under B since setup and was never shown, so its view loads only now.
             s.nav->popViewController(true);
             s.driver.finishAnimations();
         },
         {"A.viewDidLoad", "B.viewWillDisappear", "A.viewWillAppear", "B.viewDidDisappear", "A.viewDidAppear",
          "B.didMoveToNil"}},
        {"pop to root skips the middle",
         [](Scene& s) {
             s.navigation({"A", "B", "C"});
         },
         [](Scene& s) {
             // B was never on screen, so it gets no appearance events, only its removal, before
             // the transition starts. C is told of its own removal after the transition.
             s.nav->popToRootViewController(true);
             s.driver.finishAnimations();
         },
         {"B.didMoveToNil", "A.viewDidLoad", "C.viewWillDisappear", "A.viewWillAppear", "C.viewDidDisappear",
          "A.viewDidAppear", "C.didMoveToNil"}},
        {"push during a push runs after it",
         [](Scene& s) { s.navigation({"A"}); },
         [](Scene& s) {
             s.nav->pushViewController(s["B"], true);
             // Asked for while B is still moving in: B's events must all come, up to
             // didMoveToParent, before C even loads its view.
             s.nav->pushViewController(s["C"], true);
             s.driver.finishAnimations();
         },
         {"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear", "A.viewDidDisappear", "B.viewDidAppear",
          "B.didMoveToParent", "C.viewDidLoad", "B.viewWillDisappear", "C.viewWillAppear",
          "B.viewDidDisappear", "C.viewDidAppear", "C.didMoveToParent"}},
        {"present as sheet leaves the presenter alone",
         [](Scene& s) { s.root(s["A"]); },
         [](Scene& s) {
             s["A"]->present(s["B"], true);
             s.driver.finishAnimations();
         },
         {"B.viewDidLoad", "B.viewWillAppear", "B.viewDidAppear"}},
        {"present full screen",
         [](Scene& s) { s.root(s["A"]); },
         [](Scene& s) {
             // The style is set before presenting. Unlike the sheet above, full screen makes the
             // presenter disappear.
             s["B"]->setModalPresentationStyle(UIModalPresentationStyle::fullScreen);
             s["A"]->present(s["B"], true);
             s.driver.finishAnimations();
         },
         {"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear", "A.viewDidDisappear",
          "B.viewDidAppear"}},
        {"dismiss full screen",
         [](Scene& s) {
             s.root(s["A"]);
             s["B"]->setModalPresentationStyle(UIModalPresentationStyle::fullScreen);
             s["A"]->present(s["B"], false);
             s.driver.finishAnimations();
         },
         [](Scene& s) {
             s["B"]->dismiss(true);
             s.driver.finishAnimations();
         },
         {"B.viewWillDisappear", "A.viewWillAppear", "B.viewDidDisappear", "A.viewDidAppear"}},
        {"present over full screen from a navigation",
         [](Scene& s) { s.navigation({"A"}); },
         [](Scene& s) {
             // This style covers the screen too, yet A must log nothing.
             s["B"]->setModalPresentationStyle(UIModalPresentationStyle::overFullScreen);
             s["A"]->present(s["B"], true);
             s.driver.finishAnimations();
         },
         {"B.viewDidLoad", "B.viewWillAppear", "B.viewDidAppear"}},
        {"child added to a visible parent",
         [](Scene& s) { s.root(s["A"]); },
         [](Scene& s) {
             embed(s, "A", "C");
             s.driver.runLoop();
         },
         {"C.viewDidLoad", "C.viewWillAppear", "C.didMoveToParent", "C.viewDidAppear"}},
        {"child removed from a visible parent",
         [](Scene& s) {
             s.root(s["A"]);
             embed(s, "A", "C");
             s.driver.runLoop();
         },
         [](Scene& s) {
             auto c = s["C"];
             // No run loop turn follows, so all three events must be logged during these calls,
             // the disappearance before the move to nil.
             c->willMove(nullptr);
             c->view()->removeFromSuperview();
             c->removeFromParent();
         },
         {"C.viewWillDisappear", "C.viewDidDisappear", "C.didMoveToNil"}},
        {"children follow their parent's appearance",
         [](Scene& s) {
             // Embedding loads both views during setup, which is why the expected log has no
             // viewDidLoad for P or C.
             embed(s, "P", "C");
             s.navigation({"A"});
         },
         [](Scene& s) {
             s.nav->pushViewController(s["P"], false);
             s.driver.runLoop();
         },
         {"A.viewWillDisappear", "P.viewWillAppear", "C.viewWillAppear", "A.viewDidDisappear",
          "P.viewDidAppear", "C.viewDidAppear", "P.didMoveToParent"}},
        {"tab switch",
         [](Scene& s) {
             s.tabs = make<UITabBarController>();
             s.tabs->setViewControllers({s["A"], s["B"]});
             s.root(s.tabs);
         },
         [](Scene& s) { s.driver.selectTab(1); },
         {"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear", "A.viewDidDisappear",
          "B.viewDidAppear"}},
    };
    return all;
}

class AppearanceOrder : public ::testing::TestWithParam<std::size_t> {};

TEST_P(AppearanceOrder, FollowsThePlatform) {
    const Case& c = cases()[GetParam()];
    Scene scene;
    c.setup(scene);
    scene.log->clear();
    c.act(scene);
    EXPECT_EQ(*scene.log, c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, AppearanceOrder, ::testing::Range<std::size_t>(0, cases().size()),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores: "tab
                             // switch" becomes "tab_switch". Two rows must still differ after this
                             // replacement.
                             std::string name = cases()[info.param].name;
                             std::replace_if(
                                 name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
                             return name;
                         });

TEST(ViewController, LayoutCallbacksComeBetweenWillAndDidAppear) {
    Scene s;
    // Set before A becomes the root, so that its first layout is logged.
    s["A"]->logsLayout = true;
    s.root(s["A"]);
    // Layout may run more than once, so only a minimum is required and the last event is read from
    // the back. Stopping here also keeps at() within range.
    ASSERT_GE(s.log->size(), 4u);
    EXPECT_EQ(s.log->at(1), "A.viewWillAppear");
    EXPECT_EQ(s.log->at(2), "A.viewDidLayoutSubviews");
    EXPECT_EQ(s.log->back(), "A.viewDidAppear");
}

TEST(ViewController, PoppedAndReplacedControllersAreFreed) {
    Scene s;
    s.navigation({"A", "B"});
    std::weak_ptr<UIViewController> b = s["B"];
    // Drops the scene's own reference, leaving B to the navigation stack; otherwise the weak
    // pointer could not expire.
    s.vc.erase("B");
    s.nav->popViewController(true);
    s.driver.finishAnimations();
    EXPECT_TRUE(b.expired());

    std::weak_ptr<UIViewController> oldRoot = s.nav;
    std::weak_ptr<UIViewController> a = s["A"];
    s.vc.clear();
    s.nav.reset();
    // Z is made outside the map and replaces the root after the map and nav have let go, so
    // anything still holding the old controllers shows up as a failure.
    s.root(recording("Z", s.log));
    EXPECT_TRUE(oldRoot.expired());
    EXPECT_TRUE(a.expired());
}

TEST(ViewController, SafeAreaIncludesTheBars) {
    Scene s;
    s.tabs = make<UITabBarController>();
    auto nav = make<UINavigationController>(s["A"]);
    s.tabs->setViewControllers({nav});
    s.root(s.tabs);
    const auto insets = s["A"]->view()->safeAreaInsets();
    // The screen's own 47 plus 44 for the navigation bar gives 91; below, 34 plus 49 for the tab
    // bar gives 83.
    EXPECT_EQ(insets.top, 47 + 44);
    EXPECT_EQ(insets.bottom, 34 + 49);

    // A pushed screen that hides the bottom bar gets the screen's bottom inset only.
    s["B"]->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(s["B"], false);
    s.driver.runLoop();
    EXPECT_TRUE(s.tabs->tabBar()->isHidden());
    EXPECT_EQ(s["B"]->view()->safeAreaInsets().bottom, 34);

    nav->setNavigationBarHidden(true, true);
    // The bar is hidden with animation, so the inset is read once that ends: its 44 points are
    // gone and 47 remain.
    s.driver.finishAnimations();
    EXPECT_EQ(s["B"]->view()->safeAreaInsets().top, 47);
    EXPECT_TRUE(nav->navigationBar()->isHidden());
}

// No first responder is set here, so the shake is expected at B, the top of the stack.
TEST(ViewController, ShakeGoesToTheFirstResponderChainOrTheVisibleController) {
    Scene s;
    s.navigation({"A", "B"});
    s.driver.shake();
    EXPECT_EQ(s.log->back(), "B.shake");
}

} // namespace

TEST(ViewController, TurningLargeTitlesOnOrOffResizesTheBarAndTheSafeArea) {
    Scene s;
    auto nav = make<UINavigationController>(s["A"]);
    s.root(nav);
    s.driver.runLoop();
    EXPECT_EQ(nav->navigationBar()->frame().maxY(), 47 + 44);
    nav->navigationBar()->setPrefersLargeTitles(true);
    // The new height is read after a run loop turn. The bar's lower edge goes from 91 to 143 and
    // back to 91, and the top inset of A must follow it both ways.
    s.driver.runLoop();
    EXPECT_EQ(nav->navigationBar()->frame().maxY(), 47 + 96);
    EXPECT_EQ(s["A"]->view()->safeAreaInsets().top, 47 + 96);
    nav->navigationBar()->setPrefersLargeTitles(false);
    s.driver.runLoop();
    EXPECT_EQ(nav->navigationBar()->frame().maxY(), 47 + 44);
    EXPECT_EQ(s["A"]->view()->safeAreaInsets().top, 47 + 44);
}
