// End to end against the sandbox: a seed practitioner with its role and care locations, read
// through the app's services as the practitioner screen reads them, opens the booking flow
// through the creators table; the patient goes through reason, visit type and an active
// location to the schedule step, the bar's progress going from 1/6 to 4/6.

#include "BookingFlowTestSupport.h"

#include "SandboxCore/SandboxServer.h"
#include "TestSupport/TemporaryDirectory.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Manager/VTWSServiceManager.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleAppointmentInput.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentInput.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentParentCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentParentViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentParentViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ReasonForVisit/VTReasonForVisitViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ReasonForVisit/VTReasonForVisitViewModel.h"
#include "VantraCore/Modules/Common/NavigationBar/VTNavigationBar.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"
#include "VantraCore/NetworkServices/Helpers/EnvironmentSettings.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManager.h"
#include "VantraCore/NetworkServices/Services/Location/VTLocationService.h"
#include "VantraCore/NetworkServices/Services/Practitioner/VTPractitionerService.h"

#include <future>
#include <gtest/gtest.h>

using namespace VantraCore;
using namespace BookingFlowTestSupport;

namespace {

// Runs the call on a thread of its own and blocks until it is done, so lambdas may capture the
// caller's locals by reference. An exception thrown in the call comes out of get() here.
template <class F> auto onWorker(F&& call) {
    return std::async(std::launch::async, std::forward<F>(call)).get();
}

// Gives each test its own sandbox server with data in a temporary folder. The folder is declared
// first and so is destroyed last, after the server object that uses it.
class BookingFlowSandboxTest : public ::testing::Test {
protected:
    TestSupport::TemporaryDirectory data;
    std::unique_ptr<Sandbox::SandboxServer> sandbox;

    void SetUp() override {
        Sandbox::SandboxOptions options;
        options.dataFolder = data.path() / "sandbox";
        options.seedFolder = Sandbox::SandboxOptions::defaultSeedFolder();
        sandbox = std::make_unique<Sandbox::SandboxServer>(options);
        // Started before the settings are loaded, since they come from the environment file that
        // this server names.
        sandbox->start();
        EnvironmentSettings::setShared(std::make_shared<const EnvironmentSettings>(
            EnvironmentSettings::load({sandbox->environmentFile()})));
        setCurrentEnvironment(Environment::dev);
    }
    void TearDown() override {
        // The shared settings point at this server, so they are dropped before it stops.
        EnvironmentSettings::setShared(nullptr);
        sandbox->stop();
    }
};

// Follows one set of objects through the whole flow: what is fetched here goes in with the
// transaction, and the schedule step must receive those same objects along with the choices made
// by tapping.
TEST_F(BookingFlowSandboxTest, ASeedPractitionersFlowReachesTheScheduleStepThroughAnActiveLocation) {
    Opener opener;
    RecordingRoutes routes;
    auto table = routes.table();
    // Only this entry gets a real coordinator. The others go on recording, which is why the
    // schedule step can be read from routes at the end. The change has to be made before the table
    // is installed.
    table.bookAppointment = [](const std::shared_ptr<UIKit::UINavigationController>& navigation) {
        return std::make_shared<VTBookAppointmentParentCoordinator>(navigation);
    };
    ShellTestSupport::ScopedCreators creators(table);

    // What the practitioner screen prepares: the practitioner with its role and its locations.
    VTPractitionerService practitioners(VTNetworkManager::shared(),
                                        std::make_shared<FHIRServiceManager>(FHIRServiceType::HAPI));
    auto practitioner =
        onWorker([&] { return practitioners.fetchPractitionerWithRole("pr-01", std::nullopt); });
    ASSERT_TRUE(practitioner);
    // A seed without speciality codes is stopped here, where the cause is plain, and not later
    // inside the flow.
    ASSERT_TRUE(practitioner->specialityCodes() && !practitioner->specialityCodes()->empty());
    VTLocationService locationService(VTNetworkManager::shared(), std::make_shared<VTWSServiceManager>());
    std::vector<std::shared_ptr<VTLocationModel>> locations;
    // Keeps the order of the practitioner's ids and leaves out any location that comes back null.
    // The first one kept is the one tapped later.
    for (const auto& id : practitioner->locationIDs())
        if (auto found = onWorker([&] { return locationService.fetchLocationDetails(id); }))
            locations.push_back(found);
    ASSERT_FALSE(locations.empty());
    VTBookAppointmentTransaction record;
    record.patientID = "pat-01";
    record.practitionerData = practitioner;
    record.locationList = locations;

    auto flow = VTCoordinatorCreators::make(VTCoordinatorCreators::shared().bookAppointment,
                                            "bookAppointment", opener.navigation);
    ASSERT_TRUE(flow);
    // std::any gives its value back only for the exact type put in, so the input is wrapped as
    // VTBookAppointmentInput itself.
    flow->start(std::any(VTBookAppointmentInput(record)));
    auto& driver = opener.driver;
    driver.finishAnimations();
    // Three levels are nested here: the presented navigation controller, the container on top of
    // it with the progress bar, and the container's child navigation controller, which holds the
    // steps.
    auto wrapping = std::dynamic_pointer_cast<UIKit::UINavigationController>(
        opener.navigation->presentedViewController());
    ASSERT_TRUE(wrapping);
    auto container =
        std::dynamic_pointer_cast<VTBookAppointmentParentViewController>(wrapping->topViewController());
    ASSERT_TRUE(container);
    // Reads the ratio afresh at each call, so the same lambda serves after every step.
    const auto progress = [&] { return container->navigationBar()->progressRatio(); };
    EXPECT_FLOAT_EQ(progress(), 1.f / 6);

    auto reasons = std::dynamic_pointer_cast<VTReasonForVisitViewController>(
        container->coordinator()->childNavigationController()->topViewController());
    ASSERT_TRUE(reasons);
    // The list is filled some time after the screen shows, and front() on an empty vector is
    // undefined, so wait for the first entry.
    ASSERT_TRUE(driver.waitFor([&] { return !reasons->viewModel()->reasonForVisitList().empty(); }));
    // A copy, so the comparison at the end does not depend on the view model's list staying as it
    // is.
    const auto reason = reasons->viewModel()->reasonForVisitList().front();
    // Waits for the text, taps it and lets the move to the next step finish, so that progress can
    // be read straight after. A failed ASSERT leaves this lambda only, and the test goes on to its
    // next check.
    const auto tap = [&](const std::string& text) {
        ASSERT_TRUE(driver.waitFor([&] { return driver.findText(text) != nullptr; }))
            << text << driver.dumpTree();
        ASSERT_TRUE(driver.tapText(text));
        driver.finishAnimations();
    };
    tap(reason.display);
    EXPECT_FLOAT_EQ(progress(), 2.f / 6);
    tap("Office Visit");
    EXPECT_FLOAT_EQ(progress(), 3.f / 6);
    // Checked before the tap because the step is meant to be reached through an active location.
    ASSERT_TRUE(locations.front()->isActive());
    tap(locations.front()->locationTitle());
    EXPECT_FLOAT_EQ(progress(), 4.f / 6);

    // Null if the flow never asked for the schedule step.
    const auto* schedule = routes.last<VTScheduleAppointmentInput>("scheduleAppointment");
    ASSERT_TRUE(schedule);
    EXPECT_EQ(schedule->transaction.reason->code, reason.code);
    EXPECT_EQ(schedule->transaction.appointmentVisitType->code, "95014");
    // Compares shared pointers: the very location object that was fetched must arrive, not an
    // equal one.
    EXPECT_EQ(schedule->transaction.selectedLocationData, locations.front());
    EXPECT_EQ(schedule->transaction.practitionerData, practitioner);
    // The delegate is held weakly, so the container must still be alive for lock() to give it. The
    // cast turns the container into the delegate's base type so that both sides compare as the
    // same pointer type.
    EXPECT_EQ(schedule->delegate.lock(), std::static_pointer_cast<VTScheduleAppointmentDelegate>(container));
}

} // namespace
