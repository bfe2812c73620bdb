/*
 * Checks the speciality row of the app's creators table in two ways: made directly, it must give
 * the speciality coordinator, and reached from the find-care search, it must put the speciality
 * page on top. Both use one navigation controller, and only the second opens a screen.
 */
#include "AppTestSupport/ShellTestSupport.h"

#include "CoordinatorRegistry.h"

#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareCoordinator.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/VTSpecialityDetailCoordinator.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/VTSpecialityDetailCoordinatorInput.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/VTSpecialityDetailViewController.h"

#include <gtest/gtest.h>

using namespace VantraCore;

// A speciality chosen in the find-care search opens the speciality page through the app's
// table, as the find-care home's tiles do.
TEST(CoordinatorRegistry, TheSpecialityRowOpensTheSpecialityPageFromTheSearch) {
    ShellTestSupport::ScopedHub hub;
    ShellTestSupport::ScopedCreators scoped{VTCoordinatorCreators{}};
    VantraAmbrel::registerCoordinatorCreators();
    auto root = UIKit::make<UIKit::UIViewController>();
    auto navigationController = UIKit::make<UIKit::UINavigationController>(root);
    TestSupport::CheckedScreenDriver driver(navigationController);
    // Only the type is checked here. The coordinator is dropped without being started, so the
    // stack still holds just the root for the navigation below.
    EXPECT_TRUE(std::dynamic_pointer_cast<VTSpecialityDetailCoordinator>(VTCoordinatorCreators::make(
        VTCoordinatorCreators::shared().specialityDetail, "specialityDetail", navigationController)));

    // The search coordinator gets only the navigation controller, so it has to find the speciality
    // page through the shared table registered above.
    auto search = std::make_shared<VTFindCareCoordinator>(navigationController);
    search->navigateToSpecialityDetail(VTSpecialityDetailCoordinatorInput{"Dermatology", "207N00000X"});
    driver.finishAnimations();
    auto page = std::dynamic_pointer_cast<VTSpecialityDetailViewController>(
        navigationController->topViewController());
    ASSERT_TRUE(page);
    // The label's identifier ends in the name passed in the input, so finding it shows that
    // "Dermatology" travelled from the search to the page.
    EXPECT_TRUE(driver.find("titleLabel-Dermatology"));
    // Its search has no server here; let it end before the page goes.
    EXPECT_TRUE(driver.waitFor([&] { return !page->activityLoader()->isAnimating(); }, 20));
}
