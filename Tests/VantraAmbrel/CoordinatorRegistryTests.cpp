/*
 * Checks that the app's registration fills the environment list, booking and notes rows of the
 * shared creators table. Each test starts from a default table, registers, then has a row make its
 * coordinator for a navigation controller. The first test also starts the coordinator and looks at
 * the screen on top, while the second checks only the coordinators' types.
 */
#include "AppTestSupport/ShellTestSupport.h"

#include "CoordinatorRegistry.h"

#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentParentCoordinator.h"
#include "VantraCore/Modules/Environment/VTEnvironmentListViewController.h"

#include <gtest/gtest.h>

using namespace VantraCore;

// The sign-in screen's shake opens the environment list through the app's table.
TEST(CoordinatorRegistry, TheEnvironmentListRowPushesTheList) {
    // Starting from a default table means a creator found below was put there by the registration,
    // not by an earlier test.
    ShellTestSupport::ScopedCreators scoped{VTCoordinatorCreators{}};
    VantraAmbrel::registerCoordinatorCreators();
    auto navigationController =
        UIKit::make<UIKit::UINavigationController>(UIKit::make<UIKit::UIViewController>());
    TestSupport::CheckedScreenDriver driver(navigationController);
    auto coordinator = VTCoordinatorCreators::make(VTCoordinatorCreators::shared().environmentList,
                                                   "environmentList", navigationController);
    ASSERT_TRUE(coordinator);
    coordinator->start();
    // The push may be animated, so it is brought to its end before the top screen is read.
    driver.finishAnimations();
    EXPECT_TRUE(std::dynamic_pointer_cast<VTEnvironmentListViewController>(
        navigationController->topViewController()));
}

// The booking flow and the notes editor are reached through their rows.
TEST(CoordinatorRegistry, TheBookingAndNotesRowsMakeTheirCoordinators) {
    ShellTestSupport::ScopedCreators scoped{VTCoordinatorCreators{}};
    VantraAmbrel::registerCoordinatorCreators();
    auto navigationController =
        UIKit::make<UIKit::UINavigationController>(UIKit::make<UIKit::UIViewController>());
    const auto& table = VTCoordinatorCreators::shared();
    // The cast gives null for a missing coordinator as well as for one of another type, so one
    // check covers both. Nothing is started, so no screen is needed.
    EXPECT_TRUE(std::dynamic_pointer_cast<VTBookAppointmentParentCoordinator>(
        VTCoordinatorCreators::make(table.bookAppointment, "bookAppointment", navigationController)));
    EXPECT_TRUE(std::dynamic_pointer_cast<VTCommentsCoordinator>(
        VTCoordinatorCreators::make(table.comments, "comments", navigationController)));
}
