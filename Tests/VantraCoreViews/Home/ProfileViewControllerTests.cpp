// The profile: the hub's patient as eight rows in order, their identifiers, the back button,
// the log-out through the root coordinator, the screen's release after the pop, and the STU3
// patient's one-line address.

#include "AppTestSupport/HomeTestSupport.h"

#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIWindow.h"
#include "VantraCore/Main/Coordinators/VTAppCoordinator.h"
#include "VantraCore/Modules/Home/Profile/PatientAddressExtensions.h"
#include "VantraCore/Modules/Home/Profile/ProfileAccessibilityConstants.h"
#include "VantraCore/Modules/Home/Profile/ProfileCoordinator.h"
#include "VantraCore/Modules/Home/Profile/ProfileViewController.h"
#include "VantraCore/Utilities/Localization/Localizable.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

#include "UserPoolSignIn/AWSMobileClient.h"

#include <gtest/gtest.h>

using namespace VantraCore;

namespace {

// Opening the screen is left to the tests, so that a patient can be stored or the root coordinator
// started beforehand. The rows are then read back through their numbered identifiers.
struct ProfileTest : ::testing::Test {
    // A plain screen goes underneath first, so that the back button has something to pop to. The
    // local coordinator pointer ends with this method; from then on the coordinator lives only as
    // long as something on the stack holds it, and the fixture watches it weakly.
    void open() {
        auto root = UIKit::make<UIKit::UIViewController>();
        navigation->setViewControllers({root}, false);
        driver.finishAnimations();
        auto profile = std::make_shared<ProfileCoordinator>(navigation);
        coordinator = profile;
        driver.leaks().watch(profile);
        profile->start();
        driver.finishAnimations();
    }
    std::string text(const std::string& identifier) {
        auto label = std::dynamic_pointer_cast<UIKit::UILabel>(driver.find(identifier));
        return label ? label->text().value_or("") : "<none>";
    }
    std::vector<std::pair<std::string, std::string>> rows() {
        std::vector<std::pair<std::string, std::string>> result;
        // Reads rows 0 to 7 whatever the table holds. A ninth row would go unnoticed here, which
        // is why the first test looks for index 8 itself.
        for (int row = 0; row < 8; ++row)
            result.emplace_back(text("secondaryTitleLabel-" + std::to_string(row)),
                                text("secondaryDescriptionLabel-" + std::to_string(row)));
        return result;
    }

    // Declared first and so destroyed last: the hub outlives the navigation controller and the
    // driver.
    HomeTestSupport::HomeHub home;
    std::weak_ptr<ProfileCoordinator> coordinator;
    std::shared_ptr<UIKit::UINavigationController> navigation = UIKit::make<UIKit::UINavigationController>();
    TestSupport::CheckedScreenDriver driver{navigation};
};

TEST_F(ProfileTest, WithoutAPatientEightTitledRowsWithEmptyValues) {
    open();
    const std::vector<std::string> keys = {
        "NAME",   "PHONE", "EMAIL", "GENDER", "DATE_OF_BIRTH", "MARITAL_STATUS", "COMMUNICATION_LANGUAGE",
        "ADDRESS"};
    std::vector<std::pair<std::string, std::string>> expected;
    for (const auto& key : keys)
        expected.emplace_back(localized(key), "");
    EXPECT_EQ(rows(), expected);
    EXPECT_FALSE(driver.find("secondaryTitleLabel-8"));
    EXPECT_EQ(navigation->topViewController()->title(), localized(std::string("PROFILE")));
    auto logout = driver.find("logoutButton");
    ASSERT_TRUE(logout);
    EXPECT_EQ(logout->accessibilityHint(), localized(ProfileAccessibilityConstants::logoutButtonAH));
}

TEST_F(ProfileTest, ThePatientsValuesAreShownAsStored) {
    // Stored before the screen is opened, so the values are there when the rows are first built.
    home.hub.hub->patient.store(HomeTestSupport::patient("Ann Lee"));
    open();
    const auto shown = rows();
    // In the order of the keys in the test above. The date and the lower-case gender come through
    // unchanged, and the address is joined into one line.
    const std::vector<std::string> values = {"Ann Lee", "(617) 555-0101",       "a@example.org",
                                             "female",  "1990-04-12",           "Married",
                                             "English", "1 Main St, Boston, MA"};
    for (std::size_t row = 0; row < values.size(); ++row)
        EXPECT_EQ(shown[row].second, values[row]) << row;
    // The log-out button sits between the list and the safe area's bottom, inset from the sides.
    const auto button = driver.find("logoutButton")->convert(driver.find("logoutButton")->bounds(), nullptr);
    // In window coordinates the button runs from 20 to 370 across, and its lower edge is at 844 -
    // 34 - 24 = 786.
    EXPECT_EQ(button.minX(), 20);
    EXPECT_EQ(button.maxX(), 390 - 20);
    EXPECT_EQ(button.maxY(), 844 - 34 - 24);
    EXPECT_TRUE(navigation->navigationBar()->scrollEdgeAppearance()) << "set by the profile, and kept";
}

TEST_F(ProfileTest, BackPopsAndReleasesTheScreenItsModelAndItsCoordinator) {
    open();
    // Held weakly, and each lock() below lasts for one statement only, so the test does not keep
    // the screen alive itself.
    std::weak_ptr<UIKit::UIViewController> weakScreen = navigation->topViewController();
    ASSERT_TRUE(std::dynamic_pointer_cast<ProfileViewController>(weakScreen.lock()));
    auto back = weakScreen.lock()->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(back);
    ASSERT_TRUE(driver.tap(back->view()));
    // The bar item is let go before the release is checked, and draining the main run loop below
    // lets work still queued there finish and drop what it holds.
    back.reset();
    driver.finishAnimations();
    Foundation::RunLoop::main().drain();
    // The one that remains is the plain screen placed by open().
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(weakScreen.expired()) << "and with it its view model, which only it holds";
    EXPECT_TRUE(coordinator.expired());
    EXPECT_TRUE(navigation->navigationBar()->scrollEdgeAppearance());
}

// The hub is never started here, so it has no root coordinator to pass the log-out to; the tap
// must still be taken, and the profile stays on top.
TEST_F(ProfileTest, LogOutWithoutARootCoordinatorDoesNothing) {
    open();
    ASSERT_TRUE(driver.tap("logoutButton"));
    driver.finishAnimations();
    EXPECT_TRUE(std::dynamic_pointer_cast<ProfileViewController>(navigation->topViewController()));
}

TEST_F(ProfileTest, LogOutSignsOutAtOnceThroughTheRootCoordinator) {
    // The hub's root coordinator runs on a window of its own; with no usable user pool its launch
    // shows sign-in, and each sign-out shows it again.
    ShellTestSupport::RecordingCreators recording;
    // Declared after the recording it writes to, so it is taken down first.
    ShellTestSupport::ScopedCreators creators{recording.table()};
    UserPoolSignIn::AWSMobileClient::setShared(UserPoolSignIn::AWSMobileClient::make(std::nullopt));
    auto appWindow = UIKit::make<UIKit::UIWindow>();
    home.hub.hub->start(appWindow, std::make_shared<FHIRServiceManager>(FHIRServiceType::HAPI));
    // The launch has to have shown sign-in before the log-out is tapped; otherwise the second
    // entry could not be put down to the sign-out.
    ASSERT_TRUE(LoginTestSupport::eventually([&] { return recording.made.size() == 1; }));
    // Gives the keychain something to lose, so that finding it empty at the end means something.
    VTKeychainWrapper::current()->setPatientID("pat-1");

    open();
    ASSERT_TRUE(driver.tap("logoutButton"));
    ASSERT_TRUE(LoginTestSupport::eventually([&] { return recording.made.size() == 2; }));
    // Lets queued work run before the count is checked, so a third sign-in screen would show up in
    // the list.
    Foundation::RunLoop::main().drain();
    EXPECT_EQ(recording.made, (std::vector<std::string>{"login", "login"}));
    EXPECT_EQ(ShellTestSupport::rootName(*appWindow), "login");
    EXPECT_FALSE(VTKeychainWrapper::current()->patientID()) << "the keychain is emptied";
    // The shared client outlives the test, so it is cleared for those that follow.
    UserPoolSignIn::AWSMobileClient::setShared(nullptr);
}

// A patient whose first address has these parts (absent when not given) and a second one.
struct Parts {
    std::vector<std::string> lines;
    std::optional<std::string> city, district, state, postalCode, country;
};

// Without parts the patient has no address at all, which is a different case from an address whose
// parts are all absent. The second address is in "Salem", a name no expected text contains, so any
// use of it would show.
FHIR::STU3::Patient patientWith(const std::optional<Parts>& parts) {
    FHIR::STU3::Patient patient;
    if (!parts)
        return patient;
    FHIR::Address address;
    for (const auto& line : parts->lines)
        address.line.emplace_back(line);
    address.line.emplace_back(); // a line with no value is left out
    address.city.value = parts->city;
    address.district.value = parts->district;
    address.state.value = parts->state;
    address.postalCode.value = parts->postalCode;
    address.country.value = parts->country;
    patient.address.push_back(address);
    FHIR::Address second;
    second.city.value = "Salem";
    patient.address.push_back(second);
    return patient;
}

TEST(PatientAddressTest, TheFirstAddressOnOneLine) {
    // The parts are joined with ", " as lines, city, district, state, country, postal code, so the
    // country comes before the code although Parts lists them the other way round. An absent part
    // is skipped, but an empty one still takes its place: "Boston" and an empty state give
    // "Boston, ", which is trimmed to "Boston,", and with a code after it "Boston, , 02118". The
    // trimming also removes the leading tab and space. No address gives "-".
    const std::vector<std::pair<std::optional<Parts>, std::string>> cases = {
        {std::nullopt, "-"},
        {Parts{{"1 Main St", "Apt 2"}, "Boston", std::nullopt, "MA", "02118", "USA"},
         "1 Main St, Apt 2, Boston, MA, USA, 02118"},
        {Parts{{}, std::nullopt, std::nullopt, std::nullopt, "02118", std::nullopt}, "02118"},
        {Parts{{"\t 1 Main St"}, "Boston", "Suffolk", std::nullopt, std::nullopt, std::nullopt},
         "1 Main St, Boston, Suffolk"},
        {Parts{{}, "Boston", std::nullopt, "", std::nullopt, std::nullopt}, "Boston,"},
        {Parts{{}, "Boston", std::nullopt, "", "02118", std::nullopt}, "Boston, , 02118"},
    };
    for (const auto& [parts, expected] : cases)
        EXPECT_EQ(addressToDisplay(patientWith(parts)), expected) << expected;
}

} // namespace
