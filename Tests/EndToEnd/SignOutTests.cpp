// Signing out from the profile after a walk past the screens beside the main road (place
// search, speciality page, search, filter, practitioner, location detail): the sign-in screen
// shows, the keychain is empty and every screen of the walk is gone.
//
// With $VANTRA_TOUR_DIR set, the walk leaves a picture of each of those screens there.

#include "RoadSteps.h"

#include "Foundation/RunLoop.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"
#include "VantraCore/Main/Coordinators/VTCoordinatorCreators.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"
#include "VantraCore/Modules/Login/VTLoginViewController.h"

#include <gtest/gtest.h>

namespace {

using EndToEnd::RoadSteps;

TEST(SignOut, FromTheProfileAfterAWalkLeavesNothingBehind) {
    RoadSteps road;
    auto& app = road.app;
    auto& driver = app.driver();
    app.launch();
    ASSERT_NO_FATAL_FAILURE(road.signIn("emily.carter", "Sandbox-Emily-1", false));

    // Every screen the walk shows, held weakly.
    std::vector<std::pair<std::string, std::weak_ptr<UIKit::UIViewController>>> screens;
    const auto keep = [&](const std::string& name) {
        screens.emplace_back(name, driver.visibleController());
        app.shot(name);
    };
    screens.emplace_back("tab bar", driver.window()->rootViewController());
    ASSERT_TRUE(app.waitForView("nameLabel-0"));
    screens.emplace_back("home", driver.visibleController());

    ASSERT_TRUE(driver.selectTab("appointments"));
    ASSERT_TRUE(app.waitForView("titleHeader"));
    screens.emplace_back("appointments", driver.visibleController());
    ASSERT_TRUE(app.tap("addButton"));
    ASSERT_TRUE(app.tap("helpMeButton"));
    ASSERT_TRUE(app.waitForView("topSearchCollectionViewCell-0-0"));
    screens.emplace_back("find-care home", driver.visibleController());

    // The place search, with what the places peer suggests for what is typed.
    ASSERT_TRUE(app.tap("locationHeaderView"));
    ASSERT_TRUE(app.waitForView("locationLabel"));
    ASSERT_TRUE(app.tap("searchTextField"));
    ASSERT_TRUE(driver.type("Back Bay"));
    ASSERT_TRUE(app.waitUntil([&] {
        for (const auto& request : app.requests("places", "GET", "/maps/api/place/autocomplete/json"))
            if (RoadSteps::queryValue(request, "input") == "Back Bay")
                return true;
        return false;
    }));
    keep("place-search");
    ASSERT_TRUE(app.tap("cancelButton"));
    ASSERT_TRUE(app.waitUntil([&] { return !app.findVisible("cancelButton"); }));

    // A top search opens the speciality page, once that screen is in the app.
    if (VantraCore::VTCoordinatorCreators::shared().specialityDetail) {
        const auto home = driver.visibleController();
        ASSERT_TRUE(app.tap("topSearchCollectionViewCell-0-0"));
        ASSERT_TRUE(app.waitUntil([&] { return driver.visibleController() != home; }));
        ASSERT_TRUE(app.waitForView("filterButton"));
        ASSERT_TRUE(road.waitForText("VTProviderTableViewCell-0-0", "Family Medicine"))
            << "the speciality's practitioners are not listed";
        keep("speciality-page");
        ASSERT_TRUE(road.tapBack());
        ASSERT_TRUE(app.waitUntil([&] { return driver.visibleController() == home; }));
    }

    // The search, its filter, a practitioner and one of its locations.
    ASSERT_TRUE(app.tap("searchTextField"));
    ASSERT_TRUE(app.waitForView("topRightButton"));
    ASSERT_TRUE(driver.type("Berg"));
    ASSERT_TRUE(road.waitForText("VTProviderTableViewCell-1-0", "Berg"));
    screens.emplace_back("search", driver.visibleController());
    ASSERT_TRUE(driver.pressReturn());
    ASSERT_TRUE(road.waitForText("topRightButton", "Filter"));
    ASSERT_TRUE(app.tap("topRightButton"));
    ASSERT_TRUE(app.waitForView("applyButton"));
    keep("filter");
    ASSERT_TRUE(app.tap("cancelButton"));
    ASSERT_TRUE(app.waitUntil([&] { return !app.findVisible("applyButton"); }));
    ASSERT_TRUE(app.tap("VTProviderTableViewCell-1-0"));
    ASSERT_TRUE(app.waitForView("scheduleButton"));
    screens.emplace_back("practitioner", driver.visibleController());
    auto locationRow = road.scrollToCellShowing("41 Charles Street");
    ASSERT_TRUE(locationRow) << "the practitioner's location is not listed";
    ASSERT_TRUE(driver.tap(locationRow));
    ASSERT_TRUE(app.waitForView("directionButton"));
    ASSERT_TRUE(road.waitForText("addressLabel", "41 Charles Street"));
    keep("location-detail");
    locationRow.reset();

    // The profile, from the home tab, and its log-out.
    ASSERT_TRUE(driver.selectTab("home"));
    ASSERT_TRUE(app.tap("profileButton"));
    ASSERT_TRUE(app.waitForView("logoutButton"));
    keep("profile");
    ASSERT_TRUE(app.tap("logoutButton"));
    ASSERT_TRUE(app.waitForView("logInButton"));
    EXPECT_TRUE(std::dynamic_pointer_cast<VantraCore::VTLoginViewController>(driver.visibleController()));

    // Nothing of the signed-in user is kept.
    auto keychain = VantraCore::VTKeychainWrapper::current();
    EXPECT_FALSE(keychain->patientID());
    EXPECT_FALSE(keychain->accessToken());
    EXPECT_FALSE(keychain->vtwsAccessToken());
    EXPECT_FALSE(keychain->dynamicClientID());
    EXPECT_TRUE(road.userPoolTokens().empty()) << "the user pool still has tokens";

    // Every screen of the walk is gone once the main queue and the animations are done.
    ASSERT_TRUE(app.waitUntil(
        [&] {
            for (const auto& [name, screen] : screens)
                if (!screen.expired())
                    return false;
            return true;
        },
        10));
    for (const auto& [name, screen] : screens)
        EXPECT_TRUE(screen.expired()) << name << " outlives the sign-out";
}

} // namespace
