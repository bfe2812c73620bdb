/*
 * Checks that the practitioner row of the app's creators table opens its screen only for the input
 * type it expects. One coordinator is started three times on the same navigation controller: with
 * no data, with a bare string, then with a real input. The root must stay on top until the third
 * start.
 */
#include "AppTestSupport/PractitionerDetailTestSupport.h"

#include "CoordinatorRegistry.h"

#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailCoordinator.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailInput.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailViewController.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailViewModel.h"

#include <gtest/gtest.h>

using namespace VantraCore;

// Every practitioner row opens the practitioner screen through the app's table; other data
// opens nothing.
TEST(CoordinatorRegistry, ThePractitionerRowPushesThePractitionerScreenForItsInputOnly) {
    ShellTestSupport::ScopedHub hub;
    ShellTestSupport::ScopedCreators scoped{VTCoordinatorCreators{}};
    VantraAmbrel::registerCoordinatorCreators();
    auto root = UIKit::make<UIKit::UIViewController>();
    auto navigationController = UIKit::make<UIKit::UINavigationController>(root);
    TestSupport::CheckedScreenDriver driver(navigationController);
    auto coordinator = VTCoordinatorCreators::make(VTCoordinatorCreators::shared().practitionerDetail,
                                                   "practitionerDetail", navigationController);
    ASSERT_TRUE(coordinator);

    // Neither a missing input nor a plain id string is a VTPractitionerDetailInput, so both starts
    // must leave the stack alone.
    coordinator->start();
    coordinator->start(std::string("pr-01"));
    driver.finishAnimations();
    EXPECT_EQ(navigationController->topViewController(), root);

    auto practitioner = PractitionerDetailTest::practitioner({.locationIDs = {}});
    coordinator->start(VTPractitionerDetailInput{practitioner, std::nullopt});
    driver.finishAnimations();
    auto screen = std::dynamic_pointer_cast<VTPractitionerDetailViewController>(
        navigationController->topViewController());
    ASSERT_TRUE(screen);
    // The coordinator made from the row is not the one that ends up owning the screen: the screen
    // must carry a different one.
    EXPECT_NE(screen->coordinator(), coordinator);
    // The page data is filled after the push, so the test turns the loop until some arrives.
    EXPECT_TRUE(driver.waitFor([&] { return !screen->viewModel()->pageData().empty(); }));
}
