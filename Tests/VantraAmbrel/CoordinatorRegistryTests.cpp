#include "../VantraCoreViews/ShellTestSupport.h"

#include "CoordinatorRegistry.h"

#include "UIKit/ScreenDriver.h"
#include "VantraCore/Modules/Environment/VTEnvironmentListViewController.h"

#include <gtest/gtest.h>

using namespace VantraCore;

// The sign-in screen's shake opens the environment list through the app's table.
TEST(CoordinatorRegistry, TheEnvironmentListRowPushesTheList) {
    ShellTestSupport::ScopedCreators scoped{VTCoordinatorCreators{}};
    VantraAmbrel::registerCoordinatorCreators();
    auto navigationController =
        UIKit::make<UIKit::UINavigationController>(UIKit::make<UIKit::UIViewController>());
    UIKit::ScreenDriver driver(navigationController);
    auto coordinator = VTCoordinatorCreators::make(VTCoordinatorCreators::shared().environmentList,
                                                   "environmentList", navigationController);
    ASSERT_TRUE(coordinator);
    coordinator->start();
    driver.finishAnimations();
    EXPECT_TRUE(std::dynamic_pointer_cast<VTEnvironmentListViewController>(
        navigationController->topViewController()));
    driver.setRoot(nullptr);
}
