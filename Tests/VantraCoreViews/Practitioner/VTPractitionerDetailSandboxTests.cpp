// End to end against the sandbox: a practitioner found by the speciality search opens through
// the creators table's practitioner row, the screen reads the practitioner's two locations
// from the backend, a location row opens its details and schedule hands the booking flow the
// patient, the practitioner and both locations. Locations the backend cannot give (an error, a
// body that is no JSON, a resource of another type) are said once, and the booking's location
// step then says that no location could be loaded.

#include "AppTestSupport/PractitionerDetailTestSupport.h"

#include "SandboxCore/SandboxServer.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "TestSupport/TemporaryDirectory.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UINavigationController.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentInput.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentParentCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentParentViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ReasonForVisit/VTReasonForVisitViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ReasonForVisit/VTReasonForVisitViewModel.h"
#include "VantraCore/Modules/Common/Views/PrimaryButton.h"
#include "VantraCore/Modules/Location/Detail/VTLocationDetailModel.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailCoordinator.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailInput.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailViewController.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailViewModel.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"
#include "VantraCore/NetworkServices/Helpers/EnvironmentSettings.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManager.h"
#include "VantraCore/NetworkServices/Services/Practitioner/VTPractitionerService.h"

#include <future>
#include <gtest/gtest.h>

namespace {

using namespace VantraCore;
using namespace PractitionerDetailTest;

// Gives each test its own running sandbox server and points the app's shared environment settings
// at it, so requests go through the app's own services to a local backend. A test fetches the
// practitioner with findBerg, puts real coordinators into chosen rows of a creators table, and
// drives the resulting screens through one navigation controller. Rows left as RecordingRoutes
// made them note the route and its data instead of opening a screen, which is how the handed-over
// records can be inspected. SetUp has to finish before a test builds its hub, because the settings
// must already name the sandbox when the first request goes out.
class PractitionerDetailSandboxTest : public ::testing::Test {
protected:
    // The server is started before its environment file is loaded, and the loaded settings are
    // shared before dev becomes the current environment, so what the test then builds finds the
    // sandbox.
    void SetUp() override {
        Sandbox::SandboxOptions options;
        // The server's data goes under the fixture's temporary directory. Since gtest builds a new
        // fixture for each test, what one test changes is not there for the next, although both
        // start from the same seed folder.
        options.dataFolder = data.path() / "sandbox";
        options.seedFolder = Sandbox::SandboxOptions::defaultSeedFolder();
        sandbox = std::make_unique<Sandbox::SandboxServer>(options);
        sandbox->start();
        EnvironmentSettings::setShared(std::make_shared<const EnvironmentSettings>(
            EnvironmentSettings::load({sandbox->environmentFile()})));
        setCurrentEnvironment(Environment::dev);
    }
    // The shared settings are dropped first, so that they no longer point at the server once it
    // has stopped.
    void TearDown() override {
        EnvironmentSettings::setShared(nullptr);
        sandbox->stop();
    }

    // Pr-01 (Dr. Anna Berg) as the speciality page finds her.
    std::shared_ptr<VTPractitionerModel> findBerg(const ShellTestSupport::ScopedHub& hub) {
        VTPractitionerService service(VTNetworkManager::shared(), hub.hub->fhirServiceManager());
        VTPractitionerListPayload payload;
        payload.speciality = "207Q00000X";
        // The search runs on a thread of its own and get() blocks until it is done, so this reads
        // as a plain call. Capturing by reference is sound because service and payload outlive
        // that wait.
        const auto found = std::async(std::launch::async, [&] {
                               return service.fetchSpecializedPractitioners(payload);
                           }).get();
        // A failed search turns into an empty list here, so it ends in null just like a result
        // without pr-01. The tests therefore assert on the returned pointer before they use it.
        for (const auto& practitioner : found.value_or(std::vector<std::shared_ptr<VTPractitionerModel>>{}))
            if (practitioner->id.get() == "pr-01")
                return practitioner;
        return nullptr;
    }

    // Declared before the server so that it is destroyed after it: the directory must still exist
    // while the server object goes away.
    TestSupport::TemporaryDirectory data;
    std::unique_ptr<Sandbox::SandboxServer> sandbox;
};

TEST_F(PractitionerDetailSandboxTest, ASpecialitysPractitionerShowsBothLocationsAndHandsThemOn) {
    ShellTestSupport::ScopedHub hub;
    // The booking record checked at the end carries this ID, so it has to be in the keychain
    // before schedule is tapped.
    ASSERT_TRUE(VTKeychainWrapper::current()->setPatientID("pat-1001"));
    RecordingRoutes routes;
    auto table = routes.table();
    // Replacing this one row makes the practitioner screen real, while the location and booking
    // rows keep recording.
    table.practitionerDetail =
        [](const std::shared_ptr<UIKit::UINavigationController>& navigationController) {
            return std::make_shared<VTPractitionerDetailCoordinator>(navigationController);
        };
    ShellTestSupport::ScopedCreators creators(std::move(table));

    // The speciality page's search, then its practitioner row's route.
    const auto berg = findBerg(hub);
    ASSERT_TRUE(berg);
    // The order matters below: it makes loc-13 the second location row and fixes the order
    // expected in the booking's list.
    ASSERT_EQ(berg->locationIDs(), (std::vector<std::string>{"loc-02", "loc-13"}));

    auto root = UIKit::make<UIKit::UIViewController>();
    auto navigation = UIKit::make<UIKit::UINavigationController>(root);
    TestSupport::CheckedScreenDriver driver(navigation);
    auto coordinator = VTCoordinatorCreators::make(VTCoordinatorCreators::shared().practitionerDetail,
                                                   "practitionerDetail", navigation);
    ASSERT_TRUE(coordinator);
    coordinator->start(VTPractitionerDetailInput{berg, std::nullopt});
    driver.finishAnimations();
    auto screen =
        std::dynamic_pointer_cast<VTPractitionerDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(screen);
    // Three items are the section's title row plus the two locations. They arrive from the server
    // some time after the screen is shown, hence the wait.
    ASSERT_TRUE(driver.waitFor([&] { return screen->collectionView()->numberOfItemsInSection(1) == 3; }, 20));

    auto& list = *screen->collectionView();
    // The location rows sit at the end of the list, and a cell exists only while it is visible.
    // The maximum with 0 covers a list shorter than its view: 500 of content in 700 of height
    // would otherwise give an offset of -200.
    list.setContentOffset(
        {0, std::max<UIKit::CGFloat>(0, list.contentSize().height - list.bounds().height())});
    driver.runLoop();
    EXPECT_TRUE(driver.findText("Beacon Hill Family Medicine")) << driver.dumpTree();
    EXPECT_TRUE(driver.findText("Dorchester Community Health Center"));
    EXPECT_FALSE(screen->scheduleAppointmentButton()->isHidden());

    // The identifier ends in section and row, so 1-2 is row 2 of section 1: after the title in row
    // 0 and loc-02 in row 1 comes loc-13.
    ASSERT_TRUE(driver.tap("locationNameLabel-1-2"));
    ASSERT_EQ(routes.started.size(), 1u);
    // The pointer form of any_cast gives null when another type was handed over, so a wrong
    // payload fails the assertion instead of throwing.
    const auto* detail = std::any_cast<VTLocationDetailModel>(&routes.started[0].data);
    ASSERT_TRUE(detail && detail->locationData);
    EXPECT_EQ(detail->locationData->id.get(), "loc-13");

    // The location route was recorded and opened no screen, so the practitioner screen is still on
    // top and its button can be tapped.
    ASSERT_TRUE(driver.tap("scheduleButton"));
    ASSERT_EQ(routes.started.size(), 2u);
    const auto* booking = std::any_cast<VTBookAppointmentInput>(&routes.started[1].data);
    ASSERT_TRUE(booking);
    EXPECT_EQ(booking->transaction.patientID, "pat-1001");
    // Equal shared pointers mean the same object: the model from the search reaches the booking
    // without being copied.
    EXPECT_EQ(booking->transaction.practitionerData, berg);
    ASSERT_TRUE(booking->transaction.locationList);
    std::vector<std::string> ids;
    for (const auto& location : *booking->transaction.locationList)
        ids.push_back(location->id.get().value_or(""));
    EXPECT_EQ(ids, (std::vector<std::string>{"loc-02", "loc-13"}));
}

TEST_F(PractitionerDetailSandboxTest, LocationsThatCannotBeReadAreSaidOnceAndBookingSaysNoneLoaded) {
    ShellTestSupport::ScopedHub hub;
    ASSERT_TRUE(VTKeychainWrapper::current()->setPatientID("pat-1001"));
    RecordingRoutes routes;
    auto table = routes.table();
    table.practitionerDetail = [](const std::shared_ptr<UIKit::UINavigationController>& navigation) {
        return std::make_shared<VTPractitionerDetailCoordinator>(navigation);
    };
    // Booking is real in this test because its location step is examined at the end. Location
    // details still go to the recorder, so routes.started would show it if a row opened something.
    table.bookAppointment = [](const std::shared_ptr<UIKit::UINavigationController>& navigation) {
        return std::make_shared<VTBookAppointmentParentCoordinator>(navigation);
    };
    ShellTestSupport::ScopedCreators creators(std::move(table));
    const auto berg = findBerg(hub);
    ASSERT_TRUE(berg);
    auto root = UIKit::make<UIKit::UIViewController>();
    auto navigation = UIKit::make<UIKit::UINavigationController>(root);
    TestSupport::CheckedScreenDriver driver(navigation);
    const std::string noLocation = "No location could be loaded. Please go back and try again.";

    struct Case {
        const char* name;
        int status;
        std::optional<std::string> body;
        int attempts; // a server error is tried twice
    };
    // The second body breaks off inside a string and cannot be parsed. The third parses and even
    // carries an ID that was asked for, so its type is what rules it out. Both come with status
    // 200, which shows that the status alone does not decide.
    const Case cases[] = {
        {"a server error", 500, std::nullopt, 2},
        {"a body that is no JSON", 200, std::string(R"({"resourceType": "Locat)"), 1},
        {"a resource of another type", 200, std::string(R"({"resourceType": "Patient", "id": "loc-02"})"), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One fault is queued for each expected request: 2 locations times 2 attempts make 4 for
        // the server error, 2 times 1 make 2 for the others. With too few, a second try would
        // reach the real location and no error would show.
        for (const std::string id : {"loc-02", "loc-13"})
            for (int attempt = 0; attempt < c.attempts; ++attempt) {
                Sandbox::FaultPlan::Fault fault{"GET", "/fhir/locations/" + id, c.status};
                fault.body = c.body;
                sandbox->failOnce(fault);
            }
        auto coordinator = VTCoordinatorCreators::make(VTCoordinatorCreators::shared().practitionerDetail,
                                                       "practitionerDetail", navigation);
        ASSERT_TRUE(coordinator);
        coordinator->start(VTPractitionerDetailInput{berg, std::nullopt});
        driver.finishAnimations();
        auto screen =
            std::dynamic_pointer_cast<VTPractitionerDetailViewController>(navigation->topViewController());
        ASSERT_TRUE(screen);
        ASSERT_TRUE(driver.waitFor(
            [&] {
                driver.advance(0.5); // a retry's delay
                return driver.visibleAlert() != nullptr;
            },
            20));
        EXPECT_EQ(driver.visibleAlert()->message(), "Something went wrong. Please try again.");
        ASSERT_TRUE(driver.tapAlertAction("Ok"));
        driver.finishAnimations();
        // Two locations failed, so a second alert could still be on its way. This gives it time to
        // appear before its absence is checked.
        driver.advance(5);
        driver.runLoop();
        EXPECT_FALSE(driver.visibleAlert()) << "one alert for the page";

        // The locations section says why it is empty; nothing in it opens.
        auto& list = *screen->collectionView();
        list.setContentOffset(
            {0, std::max<UIKit::CGFloat>(0, list.contentSize().height - list.bounds().height())});
        driver.runLoop();
        EXPECT_TRUE(driver.findText(noLocation)) << driver.dumpTree();
        // The tap's result is ignored on purpose: whether or not the text takes the tap, no route
        // may start.
        driver.tapText(noLocation);
        EXPECT_TRUE(routes.started.empty());
        EXPECT_TRUE(screen->viewModel()->locationDetailsList().empty());
        // Compares addresses to find the last case, which works because c is a reference into the
        // array; a copy would never match. The earlier screens are popped, and the last one stays
        // for the schedule tap below.
        if (&c != &cases[std::size(cases) - 1]) {
            navigation->popToRootViewController(false);
            driver.finishAnimations();
        }
    }

    // Schedule: the booking's location step is no dead end, it says why there is nothing to pick.
    ASSERT_TRUE(driver.tap("scheduleButton"));
    driver.finishAnimations();
    // Booking is presented over the stack in a navigation controller of its own, so it is reached
    // through presentedViewController and not as the top of navigation.
    auto wrapping =
        std::dynamic_pointer_cast<UIKit::UINavigationController>(navigation->presentedViewController());
    ASSERT_TRUE(wrapping);
    auto container =
        std::dynamic_pointer_cast<VTBookAppointmentParentViewController>(wrapping->topViewController());
    ASSERT_TRUE(container);
    // The booking steps run in a second navigation controller inside the container, so the current
    // step is the top of that child.
    auto reasons = std::dynamic_pointer_cast<VTReasonForVisitViewController>(
        container->coordinator()->childNavigationController()->topViewController());
    ASSERT_TRUE(reasons);
    // The reasons are loaded after the step appears, and front() needs at least one.
    ASSERT_TRUE(driver.waitFor([&] { return !reasons->viewModel()->reasonForVisitList().empty(); }));
    ASSERT_TRUE(driver.tapText(reasons->viewModel()->reasonForVisitList().front().display));
    driver.finishAnimations();
    ASSERT_TRUE(driver.waitFor([&] { return driver.findText("Office Visit") != nullptr; }));
    ASSERT_TRUE(driver.tapText("Office Visit"));
    driver.finishAnimations();
    // Reaching this label proves that the step opened although the booking got no location. Its
    // text must be the same sentence as on the practitioner screen.
    ASSERT_TRUE(driver.waitFor([&] { return driver.find("noLocationLabel") != nullptr; }))
        << driver.dumpTree();
    EXPECT_TRUE(driver.findText(noLocation));
}

} // namespace
