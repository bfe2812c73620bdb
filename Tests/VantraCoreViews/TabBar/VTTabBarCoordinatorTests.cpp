/*
 * Checks the main tab bar as its coordinator builds it: the order and labels of the tabs, the line
 * drawn over the selected one, the release of an old bar when a new one starts, and a tab whose
 * creator is absent. The fixture installs recording creators, so each tab holds a marker screen
 * named after its entry, and start() shows the bar and returns it. Two plain tests at the end
 * cover the tab item's raw values and the shared look of tab bars.
 */
#include "AppTestSupport/ShellTestSupport.h"

#include "Foundation/Testing/LogCapture.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "UIKit/UITabBar.h"
#include "UIKit/UITabBarItem.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Common/VTNavigationController.h"
#include "VantraCore/Modules/Medication/MedicationViewController.h"
#include "VantraCore/Modules/Messages/MessagesViewController.h"
#include "VantraCore/Modules/TabBar/AppAppearance.h"
#include "VantraCore/Modules/TabBar/VTTabBarController.h"
#include "VantraCore/Modules/TabBar/VTTabBarCoordinator.h"
#include "VantraCore/Modules/TabBar/VTTabBarItem.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using namespace ShellTestSupport;

namespace {

struct TabBarFixture : ::testing::Test {
    TabBarFixture() : creators(recorder.table()) {}

    // Nothing in the fixture keeps the coordinator, so after this statement it lives only if the
    // screens it built hold it. Returns null when the window's root is not the app's tab bar.
    std::shared_ptr<VTTabBarController> start() {
        std::make_shared<VTTabBarCoordinator>(driver.window())->start();
        driver.runLoop();
        return std::dynamic_pointer_cast<VTTabBarController>(driver.window()->rootViewController());
    }

    RecordingCreators recorder;
    ScopedCreators creators;
    TestSupport::CheckedScreenDriver driver;
};

// Packs the rounded channels as alpha, red, green, blue from the top byte down, to compare with
// pixel(). Opaque white has four channels of 1.0, each becoming 255, and gives 0xFFFFFFFF.
uint32_t argb(const UIKit::UIColor& color) {
    UIKit::CGFloat r = 0, g = 0, b = 0, a = 0;
    color.getRed(&r, &g, &b, &a);
    auto channel = [](UIKit::CGFloat value) { return uint32_t(std::lround(value * 255)); };
    return channel(a) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
}

} // namespace

TEST_F(TabBarFixture, BuildsTheFiveTabsInOrderWithHomeSelected) {
    auto tabs = start();
    ASSERT_TRUE(tabs);
    const std::vector<std::string> order = {"home", "messages", "appointments", "medication", "myHealth"};
    const std::vector<std::string> titles = {"Home", "Messages", "Appointments", "Medication", "My Health"};
    EXPECT_EQ(recorder.made, order); // every tab built before the bar shows
    ASSERT_EQ(tabs->viewControllers().size(), 5u);
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]);
        auto stack = std::dynamic_pointer_cast<VTNavigationController>(tabs->viewControllers()[i]);
        ASSERT_TRUE(stack) << "each tab is the app's navigation controller";
        auto item = stack->tabBarItem();
        EXPECT_EQ(item->accessibilityIdentifier(), order[i]);
        EXPECT_EQ(item->title(), titles[i]);
        // The tag is the same on all tabs, so it is the identifier that tells them apart.
        EXPECT_EQ(item->tag(), 0);
        EXPECT_GT(item->image()->size().width, 0);
        EXPECT_GT(item->selectedImage()->size().width, 0);
        ASSERT_EQ(stack->viewControllers().size(), 1u);
        EXPECT_EQ(std::dynamic_pointer_cast<MarkerViewController>(stack->viewControllers()[0])->name,
                  order[i]);
    }
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    EXPECT_EQ(tabs->tabBar()->backgroundColor(), VantraColor::white());
    EXPECT_EQ(tabs->tabBar()->tintColor(), VantraColor::primary());
    EXPECT_EQ(tabs->tabBar()->unselectedItemTintColor(), VantraColor::greyDark());
}

// The widths give slots of 375 / 5 = 75 and 300 / 5 = 60 points.
TEST_F(TabBarFixture, TheSelectionLineSpansOneFifthOfTheBarAndFollowsItsWidth) {
    driver.window()->setFrame({0, 0, 375, 844});
    auto tabs = start();
    ASSERT_TRUE(tabs);
    const uint32_t primary = argb(*VantraColor::primary());
    for (const UIKit::CGFloat width : {375.0, 300.0}) {
        SCOPED_TRACE(width);
        // The first pass keeps the width the bar started with. The second narrows the window while
        // the bar is showing, so the image has to be made again.
        driver.window()->setFrame({0, 0, width, 844});
        driver.runLoop();
        auto image = tabs->tabBar()->selectionIndicatorImage();
        ASSERT_TRUE(image);
        const UIKit::CGFloat slot = width / 5;
        EXPECT_EQ(image->size().width, slot);
        EXPECT_EQ(image->size().height, tabs->tabBar()->frame().height());
        // Pixel positions are points times scale. At scale 2 and width 375 the last column is 75 *
        // 2 - 1 = 149, row 3 is the last of the line and row 4 the first clear one.
        const int scale = int(image->scale()), right = int(slot * scale) - 1;
        EXPECT_EQ(image->pixel(0, 0), primary);
        EXPECT_EQ(image->pixel(right, 2 * scale - 1), primary);
        EXPECT_EQ(image->pixel(0, 2 * scale) >> 24, 0u); // clear below the 2-point line
        EXPECT_EQ(image->pixel(right, int(image->size().height * scale) - 1) >> 24, 0u);
    }
}

TEST_F(TabBarFixture, ASecondStartReleasesTheFirstTabBar) {
    std::weak_ptr<VTTabBarController> firstTabs;
    std::weak_ptr<VTTabBarCoordinator> firstCoordinator;
    std::weak_ptr<UIKit::UIViewController> firstTab;
    {
        // The block ends the test's own strong reference before the second start; held any longer,
        // it would keep the first bar alive and the checks would fail.
        auto tabs = start();
        firstTabs = tabs;
        firstCoordinator = tabs->coordinator();
        firstTab = tabs->viewControllers()[1];
    }
    auto second = start();
    EXPECT_TRUE(firstTabs.expired());
    EXPECT_TRUE(firstCoordinator.expired());
    EXPECT_TRUE(firstTab.expired());
    EXPECT_EQ(second, driver.window()->rootViewController());
}

// The tab's navigation controller must still take its place at index 2 with its item set, so that
// the tabs after it do not move.
TEST_F(TabBarFixture, ATabWithoutACreatorStaysEmpty) {
    Foundation::LogCapture log;
    VTCoordinatorCreators::shared().appointments = nullptr;
    auto tabs = start();
    auto stack = std::dynamic_pointer_cast<UIKit::UINavigationController>(tabs->viewControllers()[2]);
    EXPECT_TRUE(stack->viewControllers().empty());
    EXPECT_EQ(stack->tabBarItem()->accessibilityIdentifier(), "appointments");
    EXPECT_TRUE(log.contains("No creator for appointments"));
}

TEST(VTTabBarItemTest, RawValuesAndRootScreens) {
    EXPECT_EQ(fromRawValue<VTTabBarItem>(0), VTTabBarItem::home);
    EXPECT_EQ(fromRawValue<VTTabBarItem>(4), VTTabBarItem::myHealth);
    // The raw values run from 0 to 4; a number on either side gives an empty optional, not a
    // nearby tab.
    EXPECT_FALSE(fromRawValue<VTTabBarItem>(5));
    EXPECT_FALSE(fromRawValue<VTTabBarItem>(-1));
    auto messages = UIKit::make<MessagesViewController>();
    auto medication = UIKit::make<MedicationViewController>();
    EXPECT_TRUE(isRootController(VTTabBarItem::messages, *messages));
    // The screen's type decides, so another tab's root screen is refused.
    EXPECT_FALSE(isRootController(VTTabBarItem::messages, *medication));
    EXPECT_TRUE(isRootController(VTTabBarItem::medication, *medication));
    EXPECT_FALSE(isRootController(VTTabBarItem::appointments, *messages));
}

TEST(AppAppearanceTest, GivesTabBarsTheAppLook) {
    auto& proxy = UIKit::UITabBar::appearance();
    // The proxy is shared by the whole process. This is a copy, not a reference, and is put back
    // at the end so that later tests see the look they had before.
    const auto saved = proxy;
    AppAppearance::initAppearance();
    ASSERT_TRUE(proxy.standardAppearance);
    ASSERT_TRUE(proxy.scrollEdgeAppearance);
    // Refers into the proxy's own appearance, so it has to be read before the saved copy is put
    // back.
    const auto& selected = proxy.standardAppearance->stackedLayoutAppearance.selected.titleTextAttributes;
    // A missing attribute makes at() throw, and one of another type makes std::get throw; either
    // fails the test.
    EXPECT_EQ(std::get<std::shared_ptr<UIKit::UIColor>>(
                  selected.at(UIKit::NSAttributedString::Key::foregroundColor)),
              VantraColor::primary());
    EXPECT_EQ(
        std::get<std::shared_ptr<UIKit::UIFont>>(selected.at(UIKit::NSAttributedString::Key::font))->weight(),
        700);
    proxy = saved;
}
