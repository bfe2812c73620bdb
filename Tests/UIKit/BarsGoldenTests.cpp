/*
 * Renders a tab bar holding two navigation stacks and compares the picture with a stored golden,
 * then checks that the bars respond to taps. The fixture prepares the shared screen, fonts and
 * asset bundles before the test and afterwards resets the screen, the bundles and the bar
 * appearances. The test styles the bars, builds the controllers, hands them to a driver, and
 * pushes a second screen before the comparison.
 */
#include "Fixtures.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITabBar.h"
#include "UIKit/UITabBarController.h"
#include "UIKit/UITabBarItem.h"
#include "UIKit/UIViewController.h"

#include <gtest/gtest.h>

using namespace UIKit;
using namespace UIKitTestFixtures;

namespace {

struct Bars : ::testing::Test {
    void SetUp() override {
        UIScreen::main().setScale(2);
        // A failure here ends SetUp and skips the test body, but TearDown still runs.
        ASSERT_TRUE(registerAppFonts());
        UIImage::setAssetBundles({assetBundle()});
    }
    void TearDown() override {
        UIScreen::main().reset();
        UIImage::setAssetBundles({});
        // The test writes to these shared appearances, so without the reset its colours would
        // carry over into later tests.
        UINavigationBar::appearance() = {};
        UITabBar::appearance() = {};
    }

    static std::shared_ptr<UIViewController> screen(const std::string& title) {
        auto vc = make<UIViewController>();
        vc->setTitle(title);
        vc->view()->setBackgroundColor(UIColor::white());
        auto label = make<UILabel>();
        label->setText(title + " content");
        label->setFrame({20, 120, 300, 30});
        vc->view()->addSubview(label);
        return vc;
    }
};

TEST_F(Bars, NavigationBarAndTabBarScreen) {
    UINavigationBarAppearance look;
    look.configureWithOpaqueBackground();
    look.backgroundColor = UIColor::make(0.0, 0.36, 0.6);
    look.titleTextAttributes = {{NSAttributedString::Key::foregroundColor, UIColor::white()}};
    UINavigationBar::appearance().standardAppearance = look;
    // Both states get the same look, so the picture does not depend on which one the bar picks.
    UINavigationBar::appearance().scrollEdgeAppearance = look;
    UINavigationBar::appearance().tintColor = UIColor::white();

    auto home = screen("Home");
    home->navigationItem()->setRightBarButtonItem(UIBarButtonItem::make(std::string("Edit")));
    auto homeNav = make<UINavigationController>(home);
    // The item goes on the navigation controller because that, not home, is the tab controller's
    // direct child.
    homeNav->setTabBarItem(UITabBarItem::make("Home", UIImage::named("glyph"), nullptr));
    auto messagesNav = make<UINavigationController>(screen("Messages"));
    messagesNav->setTabBarItem(UITabBarItem::make("Messages", UIImage::named("glyph"), nullptr));
    auto tabs = make<UITabBarController>();
    tabs->setViewControllers({homeNav, messagesNav});
    tabs->tabBar()->setTintColor(UIColor::make(0.0, 0.36, 0.6));
    tabs->tabBar()->setBackgroundColor(UIColor::white());

    TestSupport::CheckedScreenDriver driver(tabs);
    homeNav->pushViewController(screen("Details"), true);
    // The push is animated, so it has to finish before the picture is compared.
    driver.finishAnimations();
    // Asserted rather than expected, since the next line dereferences the button.
    ASSERT_TRUE(homeNav->navigationBar()->backButton());
    EXPECT_EQ(homeNav->navigationBar()->backButton()->currentTitle(), "Home");
    auto match = driver.matchesGolden(golden("navigation-tab-bars"));
    EXPECT_TRUE(match.matches) << match.message;

    // Back through the bar and a tab switch by identifier.
    EXPECT_TRUE(driver.tapBack());
    EXPECT_EQ(homeNav->topViewController(), home);
    // Tabs count from 0 in the order given to setViewControllers, so 1 selects messagesNav.
    EXPECT_TRUE(driver.selectTab(1));
    EXPECT_EQ(tabs->selectedIndex(), 1u);
}

} // namespace
