// The home dashboard on screen: the greeting over the clinics and doctors carousels, the spinner
// while a load runs, the profile button with the navigation bar, card taps opening the details
// (recorded through the creators table), the error alert, the buttons' geometry and the look.

#include "AppTestSupport/HomeTestSupport.h"
#include "AppTestSupport/SharedCellsTestSupport.h"

#include "TestSupport/ScreenLeakCheck.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIAlertAction.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITableView.h"
#include "UIKit/UIWindow.h"
#include "VantraCore/Main/Coordinators/VTCoordinatorCreators.h"
#include "VantraCore/Modules/Home/HomeAccessibilityConstants.h"
#include "VantraCore/Modules/Home/Profile/ProfileViewController.h"
#include "VantraCore/Modules/Home/VTHomeConstants.h"
#include "VantraCore/Modules/Home/VTHomeCoordinator.h"
#include "VantraCore/Modules/Home/VTHomeViewController.h"
#include "VantraCore/Modules/Home/VTHomeViewModel.h"
#include "VantraCore/Modules/Location/Detail/VTLocationDetailModel.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailInput.h"
#include "VantraCore/Utilities/Localization/Localizable.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using namespace HomeTestSupport;
using Status = Network::NWPath::Status;

namespace {

// A detail screen's coordinator made through the creators table: keeps the input it was
// started with and pushes a marker screen.
struct RecordedDetails {
    // Filled by Detail::start in the order of the taps, so a test can check both how many screens
    // were opened and with which input.
    std::vector<VTPractitionerDetailInput> practitioners;
    std::vector<VTLocationDetailModel> locations;

    // Keeps a reference to the record, which must therefore outlive the coordinators made from its
    // table.
    class Detail final : public VTNavigationCoordinator {
    public:
        Detail(std::shared_ptr<UIKit::UINavigationController> navigation, RecordedDetails& record)
            : navigation_(std::move(navigation)), record_(record) {}
        using VTNavigationCoordinator::start;
        // The pointer form of any_cast gives null for another type, so an input lands in the list
        // of its own type or in none. The using line above keeps the base's other start overloads
        // visible, which this override would hide.
        void start(const std::any& data) override {
            if (const auto* input = std::any_cast<VTPractitionerDetailInput>(&data))
                record_.practitioners.push_back(*input);
            if (const auto* input = std::any_cast<VTLocationDetailModel>(&data))
                record_.locations.push_back(*input);
            // Pushed whatever the input was and without animation, so the stack has changed as
            // soon as start returns.
            navigation_->pushViewController(UIKit::make<ShellTestSupport::MarkerViewController>("detail"),
                                            false);
        }

    private:
        std::shared_ptr<UIKit::UINavigationController> navigation_;
        RecordedDetails& record_;
    };

    // The lambda captures this, so the record has to stay in place for as long as the table is in
    // use. Both detail entries share it, because Detail tells the inputs apart by their type.
    VTCoordinatorCreators table() {
        VTCoordinatorCreators creators;
        const auto detail = [this](const std::shared_ptr<UIKit::UINavigationController>& navigation) {
            return std::make_shared<Detail>(navigation, *this);
        };
        creators.practitionerDetail = detail;
        creators.locationDetail = detail;
        return creators;
    }
};

// Searches depth first and stops at the first image view with a pending download. The root must
// not be null.
bool anyPictureLoading(const std::shared_ptr<UIKit::UIView>& root) {
    if (auto picture = std::dynamic_pointer_cast<UIKit::UIImageView>(root);
        picture && ImageLoader::pendingURL(*picture))
        return true;
    for (const auto& subview : root->subviews())
        if (anyPictureLoading(subview))
            return true;
    return false;
}

// Shows a real view model, coordinator and screen over faked services. The constructor gives
// default answers, which a test can replace before it calls open().
struct HomeScreenTest : ::testing::Test {
    HomeScreenTest() {
        services->patient.answer({answer(patient("Ann Lee"))});
        services->careTeam.answer({answer(Doctors{doctor("Mira Patel"), doctor("Omar Reyes")})});
        services->locations.answer(
            {answer(Clinics{clinic("BACK BAY HEALTH CENTER"), clinic("fenway clinic")})});
    }

    void open() {
        // One fake stands for the patient, location and care-team services. The null arguments are
        // collaborators these tests do without.
        viewModel = UIKit::make<VTHomeViewModel>(services, nullptr, VTKeychainWrapper::current(), nullptr,
                                                 nullptr, nullptr, services, services);
        coordinator = std::make_shared<VTHomeCoordinator>(navigation);
        screen = UIKit::make<VTHomeViewController>(viewModel, coordinator);
        // The driver was built around this navigation controller, so pushing the screen brings it
        // into the driver's window.
        navigation->pushViewController(screen, false);
        driver.finishAnimations();
    }
    void openLoaded() {
        // Set before open(), so the screen finds a network when it appears and loads at once.
        home.setNetwork(Status::satisfied);
        open();
        // Waits for the greeting and the end of the spinner together, as the name alone would not
        // show that the load is over.
        ASSERT_TRUE(driver.waitFor([&] { return greeting() == "Hi, Ann Lee" && !loading(); }));
        driver.runLoop();
    }
    // Reads as empty when the label is missing, so a wait on it goes on polling and does not
    // crash.
    std::string greeting() {
        auto label = std::dynamic_pointer_cast<UIKit::UILabel>(driver.find("patientNameLabel"));
        return label ? label->text().value_or("") : "";
    }
    // Looks only among the children of the root view's first subview. It returns a reference, so a
    // missing table is thrown as an error; open() must have been called before.
    UIKit::UITableView& table() {
        for (const auto& subview : screen->view()->subviews().front()->subviews())
            if (auto found = std::dynamic_pointer_cast<UIKit::UITableView>(subview))
                return *found;
        throw std::logic_error("no table");
    }
    // An indicator counts only when it both animates and is visible. A root view without one among
    // its direct children counts as not loading.
    bool loading() {
        for (const auto& subview : screen->view()->subviews())
            if (auto indicator = std::dynamic_pointer_cast<UIKit::UIActivityIndicatorView>(subview))
                return indicator->isAnimating() && !indicator->isHidden();
        return false;
    }
    // Converting to a null view gives window coordinates, which makes frames from different
    // parents comparable. A missing view yields an empty rectangle, so a comparison fails instead
    // of crashing.
    static UIKit::CGRect frameOf(const std::shared_ptr<UIKit::UIView>& view) {
        return view ? view->convert(view->bounds(), nullptr) : UIKit::CGRect{};
    }
    UIKit::CGRect frameOf(const std::string& identifier) { return frameOf(driver.find(identifier)); }

    HomeHub home;
    RecordedDetails details;
    // Takes its table from details, which has to be declared above it and is destroyed after it.
    ShellTestSupport::ScopedCreators creators{details.table()};
    std::shared_ptr<FakeHomeServices> services = std::make_shared<FakeHomeServices>();
    std::shared_ptr<UIKit::UINavigationController> navigation = UIKit::make<UIKit::UINavigationController>();
    TestSupport::CheckedScreenDriver driver{navigation};
    // Declared after the driver, these are released before it is destroyed, so the fixture's own
    // references no longer keep the screen alive when the driver goes.
    std::shared_ptr<VTHomeViewModel> viewModel;
    std::shared_ptr<VTHomeCoordinator> coordinator;
    std::shared_ptr<VTHomeViewController> screen;
};

TEST_F(HomeScreenTest, TheGreetingOverTheClinicsThenTheDoctorsWithoutDetailsButtons) {
    openLoaded();
    ASSERT_EQ(table().numberOfSections(), 2);
    auto clinics = driver.find("titleLabel-" + localized(VTHomeConstants::clinics));
    auto doctors = driver.find("titleLabel-" + localized(VTHomeConstants::doctors));
    ASSERT_TRUE(clinics && doctors) << driver.dumpTree();
    EXPECT_TRUE(driver.isVisible(*clinics) && driver.isVisible(*doctors));
    // Window coordinates grow downwards, so a smaller minY means the clinics heading stands above
    // the doctors heading.
    EXPECT_LT(frameOf(clinics).minY(), frameOf(doctors).minY());
    EXPECT_FALSE(driver.findText(localized(VTHomeConstants::viewAll)));
    // The button may be absent from the tree or present but hidden; both meet the requirement.
    for (const auto& identifier : {"detailsButton-" + localized(VTHomeConstants::clinics),
                                   "detailsButton-" + localized(VTHomeConstants::doctors)})
        if (auto button = driver.find(identifier)) {
            EXPECT_FALSE(driver.isVisible(*button)) << identifier;
        }
    EXPECT_TRUE(driver.findText("Back Bay Health Center")) << "clinic names are capitalised word by word";
    EXPECT_TRUE(driver.findText("Omar Reyes"));
}

TEST_F(HomeScreenTest, OfflineShowsTheEmptyScreenAndTheReturningNetworkLoadsWithASpinner) {
    // Holds the first patient read, number 0, until it is released. Without that the load could be
    // over before the spinner is looked at.
    services->patient.hold(0);
    open();
    driver.runLoop();
    // The screen has opened and the run loop has turned, so an empty list shows that no read was
    // attempted offline.
    EXPECT_TRUE(services->patient.arguments().empty());
    EXPECT_EQ(greeting(), "");
    EXPECT_FALSE(loading());
    EXPECT_TRUE(driver.isVisible(*driver.find("searchButton")));
    EXPECT_TRUE(driver.isVisible(*driver.find("profileButton")));

    home.setNetwork(Status::satisfied);
    ASSERT_TRUE(driver.waitFor([&] { return loading(); }));
    EXPECT_FALSE(driver.isVisible(*driver.find("profileButton"))) << "only the spinner shows while loading";
    services->patient.release(0);
    ASSERT_TRUE(driver.waitFor([&] { return greeting() == "Hi, Ann Lee"; }));
    EXPECT_FALSE(loading());
    EXPECT_TRUE(driver.isVisible(*driver.find("patientNameLabel")));
    EXPECT_EQ(table().numberOfSections(), 2);

    // The network coming back reloads what is shown.
    services->patient.answer({answer(patient("Ann Lee")), answer(patient("Bo Chen"))});
    // An empty clinic list removes its section altogether, which takes the table from two sections
    // to one. In the patient answers above, Ann Lee's fills the place of the read already made, so
    // the reload gets Bo Chen.
    services->locations.answer({answer(Clinics{})});
    // The drop to unsatisfied is needed so that the following change counts as the network coming
    // back.
    home.setNetwork(Status::unsatisfied);
    home.setNetwork(Status::satisfied);
    ASSERT_TRUE(driver.waitFor([&] { return greeting() == "Hi, Bo Chen"; }));
    EXPECT_EQ(table().numberOfSections(), 1) << "only the doctors now";
}

TEST_F(HomeScreenTest, ThePatientsFailedReadKeepsTheGreetingAndShowsOneAlert) {
    services->patient.answer({answer(patient("Ann Lee")), failure});
    openLoaded();
    // Called directly on the screen to start a second load, whose patient read gets the failure.
    screen->networkAvailable();
    ASSERT_TRUE(driver.waitFor([&] { return driver.visibleAlert() != nullptr; }));
    EXPECT_EQ(driver.visibleAlert()->title(), "Error");
    EXPECT_EQ(greeting(), "Hi, Ann Lee");
    // Another failed load while the alert shows adds none.
    const auto alert = driver.visibleAlert();
    screen->networkAvailable();
    // Three reads are the opening one and the two failing reloads. Waiting for the third and for
    // the spinner to stop makes sure the second failure was handled before the alert is compared.
    ASSERT_TRUE(driver.waitFor([&] { return services->patient.arguments().size() == 3 && !loading(); }));
    driver.runLoop();
    // Compares the object itself, so a new alert with the same text would fail.
    EXPECT_EQ(driver.visibleAlert(), alert);
    ASSERT_TRUE(driver.tapAlertAction(alert->actions().front()->title().value_or("")));
    // A second alert waiting behind the first would appear now, so this also confirms that a
    // single one was shown.
    EXPECT_FALSE(driver.visibleAlert());
}

TEST_F(HomeScreenTest, TheProfileButtonShowsTheBarAndPushesTheProfileAndTheBarHidesOnReturn) {
    openLoaded();
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    ASSERT_TRUE(driver.tap("profileButton"));
    driver.finishAnimations();
    EXPECT_TRUE(std::dynamic_pointer_cast<ProfileViewController>(navigation->topViewController()));
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    // Goes back through the profile's own bar button, so the bar is hidden again by the app's way
    // out and not by a pop made in the test.
    ASSERT_TRUE(driver.tap(navigation->topViewController()->navigationItem()->leftBarButtonItem()->view()));
    driver.finishAnimations();
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_TRUE(driver.tap("searchButton"));
    driver.finishAnimations();
    EXPECT_EQ(navigation->topViewController(), screen) << "the search button does nothing";
}

TEST_F(HomeScreenTest, CardTapsOpenTheTappedModelWithoutAnId) {
    openLoaded();
    ASSERT_TRUE(driver.tapText("Omar Reyes"));
    driver.finishAnimations();
    ASSERT_EQ(details.practitioners.size(), 1u);
    // The fake doctor carries its name as id too, which identifies the tapped card; the whole
    // model is passed on, so the separate id stays empty.
    EXPECT_EQ(details.practitioners[0].practitionerModel->id.get(), "Omar Reyes");
    EXPECT_FALSE(details.practitioners[0].practitionerId);
    EXPECT_TRUE(navigation->isNavigationBarHidden()) << "a card leaves the bar alone";

    // Removes the marker screen pushed for the doctor, since the clinic's card can be tapped only
    // with the dashboard on top.
    navigation->popViewController(false);
    driver.finishAnimations();
    ASSERT_TRUE(driver.tapText("Fenway Clinic"));
    ASSERT_EQ(details.locations.size(), 1u);
    // The card shows the capitalised name, but the id still has the lower case it was given, so
    // the model was passed on unchanged.
    EXPECT_EQ(details.locations[0].locationData->id.get(), "fenway clinic");
    EXPECT_FALSE(details.locations[0].locationID);
}

TEST_F(HomeScreenTest, TheButtonsAreSquaresHangingFromTheTopAndTheTableStartsBelowThem) {
    openLoaded();
    EXPECT_EQ(frameOf("searchButton"), (UIKit::CGRect{16, 48, 44, 44}));
    // Mirrors the search button: a width of 390 less the margin of 16 and the side of 44 puts the
    // left edge at 330.
    EXPECT_EQ(frameOf("profileButton"), (UIKit::CGRect{390 - 16 - 44, 48, 44, 44}));
    // The buttons start at 48 and are 44 high, so the table begins at 92, directly under their
    // lower edge.
    EXPECT_EQ(table().convert(table().bounds(), nullptr).minY(), 92);
    EXPECT_EQ(table().contentInset().bottom, 32);
    EXPECT_EQ(driver.find("searchButton")->accessibilityLabel(),
              localized(HomeAccessibilityConstants::searchButtonAL));
    EXPECT_EQ(driver.find("profileButton")->accessibilityHint(),
              localized(HomeAccessibilityConstants::profileButtonAH));
}

TEST_F(HomeScreenTest, TheDashboardLooksAsDesigned) {
    SharedCellsTest::PhotoServer photos;
    auto doctors = Doctors{doctor("Mira Patel"), doctor("Omar Reyes")};
    // The pictures come from a local server, so the image does not depend on an outside network.
    // The addresses are set before the screen opens and its cards ask for them.
    for (const auto& model : doctors)
        model->profileImageURL = photos.url("/a.png");
    auto clinics = Clinics{clinic("BACK BAY HEALTH CENTER"), clinic("fenway clinic")};
    for (const auto& model : clinics)
        model->imageURL = photos.url("/b.png");
    services->careTeam.answer({answer(doctors)});
    services->locations.answer({answer(clinics)});
    openLoaded();
    // The greeting and the spinner say nothing about pictures, which load separately. Comparing
    // before they arrive could catch the cards without them.
    ASSERT_TRUE(driver.waitFor([&] { return !anyPictureLoading(screen->view()); }));
    driver.finishAnimations();
    auto match = driver.matchesGolden(TestSupport::sourceDirectory() /
                                      "Tests/VantraCoreViews/golden/VTHomeViewController.png");
    EXPECT_TRUE(match.matches) << match.message;
}

} // namespace
