// The tests' leak check: what a test watched must be freed once the test lets go of it, and a
// survivor fails the test under its type's name.

#include "TestSupport/ScreenLeakCheck.h"

#include "Foundation/RunLoop.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIViewController.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace UIKit;

// A screen that keeps its navigation controller strongly: a cycle through the window's tree.
class ClingingScreen : public UIViewController {
public:
    std::shared_ptr<UINavigationController> navigation;
};

// The failures `check` reports, as text.
std::vector<std::string> failures(const std::function<void()>& check) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        check();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < results.size(); ++i)
        messages.push_back(results.GetTestPartResult(i).message());
    return messages;
}

TEST(LeakCheck, FreedObjectsPassAndWorkStillQueuedIsRunFirst) {
    TestSupport::LeakCheck leaks;
    auto screen = make<UIViewController>();
    leaks.watch(screen);
    // The last reference sits in work posted to the main queue: running it frees the screen.
    Foundation::RunLoop::main().perform([held = screen] {});
    screen.reset();
    leaks.verify();
    EXPECT_TRUE(leaks.survivors().empty());
}

TEST(LeakCheck, ASurvivorFailsTheTestUnderItsTypeName) {
    auto screen = make<ClingingScreen>();
    auto navigation = make<UINavigationController>(screen);
    screen->navigation = navigation;
    {
        TestSupport::LeakCheck leaks;
        leaks.watch(screen);
        leaks.watch(navigation, "the stack");
        EXPECT_EQ(leaks.survivors(),
                  (std::vector<std::string>{"(anonymous namespace)::ClingingScreen", "the stack"}));
        std::weak_ptr<ClingingScreen> weak = screen;
        navigation.reset();
        screen.reset();
        EXPECT_THAT(failures([&] { leaks.verify(0.01); }),
                    ::testing::ElementsAre(::testing::HasSubstr("ClingingScreen is still alive"),
                                           ::testing::HasSubstr("the stack is still alive")));
        weak.lock()->navigation.reset(); // break the cycle for the process's own leak checker
    }
}

TEST(LeakCheck, TheScreenDriverReportsAScreenKeptAliveByACycleWhenTheTestEnds) {
    std::weak_ptr<ClingingScreen> weak;
    {
        auto screen = make<ClingingScreen>();
        TestSupport::CheckedScreenDriver driver(make<UINavigationController>(screen));
        screen->navigation = screen->navigationController();
        weak = screen;
    }
    const auto reported = failures([] { TestSupport::LeakCheck::verifyLeftToTestEnd(0.01); });
    using ::testing::HasSubstr;
    EXPECT_THAT(reported, ::testing::Contains(HasSubstr("UIKit::UINavigationController is still alive")));
    EXPECT_THAT(reported, ::testing::Contains(HasSubstr("ClingingScreen is still alive")));
    EXPECT_THAT(reported, ::testing::Not(::testing::Contains(HasSubstr("UIKit::UIWindow"))));
    // The window and the driver's own objects were freed; only the cycle's members stay.
    ASSERT_FALSE(weak.expired());
    weak.lock()->navigation.reset();
    EXPECT_TRUE(weak.expired());
}

TEST(LeakCheck, TheScreenDriverFreesItsWindowAndScreensWithoutHelp) {
    std::weak_ptr<UIWindow> window;
    std::weak_ptr<UIViewController> presented;
    {
        auto root = make<UINavigationController>(make<UIViewController>());
        TestSupport::CheckedScreenDriver driver(root);
        root->pushViewController(make<UIViewController>(), false);
        auto modal = make<UIViewController>();
        root->present(modal, false);
        driver.finishAnimations();
        window = driver.window();
        presented = modal;
    }
    TestSupport::LeakCheck::verifyLeftToTestEnd();
    EXPECT_TRUE(window.expired());
    EXPECT_TRUE(presented.expired());
}

} // namespace
