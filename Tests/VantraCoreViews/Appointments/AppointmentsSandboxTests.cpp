// The appointments tab end to end against the sandbox: the list of a seed patient, an
// appointment's details, adding it to the calendar through the event editor, cancelling it with
// a reason and a comment, and OK returning to the list, which no longer shows it. Details that
// cannot be loaded (offline, or the backend failing) are said once, and their buttons are drawn
// and behave as disabled until a load succeeds.

#include "AppTestSupport/AppointmentsTestSupport.h"
#include "AppTestSupport/CalendarViewTestSupport.h"
#include "AppTestSupport/CoreTestSupport.h"

#include "EventKit/EKEventStore.h"
#include "EventKitUI/EKEventEditViewController.h"
#include "Foundation/ProcessInfo.h"
#include "SandboxCore/SandboxServer.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "TestSupport/TemporaryDirectory.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIControl.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITabBarController.h"
#include "UIKit/UITableView.h"
#include "VantraCore/Main/Coordinators/VTAppCoordinator.h"
#include "VantraCore/Manager/VTEventCalendarManager.h"
#include "VantraCore/Manager/VTWSServiceManager.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsModel.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/AppointmentCancelSuccess/VTAppointmentCancelSuccessViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/VTAppointmentCancelViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsCoordinatorInput.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentList/VTAppointmentListViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentList/VTAppointmentListViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentList/VTAppointmentsListCoordinator.h"
#include "VantraCore/Modules/FindCare/Common/VTAppointmentTableCell.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"
#include "VantraCore/NetworkServices/Helpers/EnvironmentSettings.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManager.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentService.h"

#include "UIKit/UIAlertController.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"

#include <fstream>
#include <future>

#include <gtest/gtest.h>

using namespace VantraCore;
using LoginTestSupport::eventually;

namespace {

// Stands in for the notes editor: answers at once with the comment a patient would type.
struct TypingComments : VTNavigationCoordinator {
    using VTNavigationCoordinator::start;
    void start(const std::any& data) override {
        if (const auto* model = std::any_cast<VTCommentsModel>(&data); model && model->delegate)
            model->delegate->didUpdate(std::string("Out of town that week"));
    }
};

// Lets the main queue and the clock run (a request retried after a delay waits on the clock).
bool settle(UIKit::ScreenDriver& driver, const std::function<bool()>& done) {
    return eventually(
        [&] {
            driver.advance(0.5);
            driver.finishAnimations();
            return done();
        },
        30);
}

// A view of the visible screen by identifier (screens under it on the stack may share them).
std::shared_ptr<UIKit::UIView> onScreen(const UIKit::ScreenDriver& driver, const std::string& identifier) {
    std::function<std::shared_ptr<UIKit::UIView>(const std::shared_ptr<UIKit::UIView>&)> search =
        [&](const std::shared_ptr<UIKit::UIView>& view) -> std::shared_ptr<UIKit::UIView> {
        if (view->accessibilityIdentifier() == identifier)
            return view;
        for (const auto& subview : view->subviews())
            if (auto found = search(subview))
                return found;
        return nullptr;
    };
    return search(driver.visibleController()->view());
}

template <class Screen> std::shared_ptr<Screen> top(const UIKit::ScreenDriver& driver) {
    return std::dynamic_pointer_cast<Screen>(driver.visibleController());
}

TEST(AppointmentsSandboxTest, ListDetailsCalendarCancelAndBackToAListWithoutIt) {
    TestSupport::CheckedScreenDriver driver; // the sandbox and the app share its clock: 15 December 2026
    TestSupport::TemporaryDirectory data;
    Sandbox::SandboxOptions options;
    options.dataFolder = data.path();
    options.seedFolder = Sandbox::SandboxOptions::defaultSeedFolder();
    options.reset = true;
    Sandbox::SandboxServer sandbox(options);
    sandbox.start();
    EnvironmentSettings::setShared(
        std::make_shared<const EnvironmentSettings>(EnvironmentSettings::load({sandbox.environmentFile()})));
    setCurrentEnvironment(Environment::dev);
    CoreTestSupport::registerAppFonts();

    AppointmentsTest::ScopedNetworkHub net; // signed in as the seed's pat-1001
    net.setNetwork(true);
    ::setenv("VANTRA_CALENDAR_ACCESS", "granted", 1);
    std::filesystem::remove(Foundation::applicationDataDirectory() / "Calendar.ics");
    VTEventCalendarManager::shared().setStore(EventKit::EKEventStore::make());
    ShellTestSupport::RecordingCreators recording;
    auto creators = recording.table();
    creators.comments = [](const std::shared_ptr<UIKit::UINavigationController>&) {
        return std::make_shared<TypingComments>();
    };
    ShellTestSupport::ScopedCreators scoped(creators);

    // The appointments tab as the shell makes it: the tab's navigation controller, its
    // coordinator, and the root coordinator that OK returns through.
    auto navigation = UIKit::make<UIKit::UINavigationController>();
    auto tabs = UIKit::make<UIKit::UITabBarController>();
    tabs->setViewControllers({navigation}, false);
    driver.setRoot(tabs);
    net.hub.hub->setAppCoordinator(std::make_shared<VTAppCoordinator>(
        driver.window(), std::make_shared<ShellTestSupport::FakeSignInClient>()));
    // The backend's token first, as the app has it after sign-in: the list's requests go out in
    // parallel and should not all meet an expired token at once.
    std::async(std::launch::async, [] {
        VTAppointmentService(VTNetworkManager::shared(), VantraCoreServices::shared().vtwsServiceManager())
            .fetchAppointmentList(
                {"pat-1001", 1, "ge", VTAppointmentListPayload::dateTimeText(Foundation::Date::now())});
    }).get();
    auto tab = std::make_shared<VTAppointmentsListCoordinator>(navigation);
    tab->start();
    driver.finishAnimations();

    auto list = top<VTAppointmentListViewController>(driver);
    ASSERT_TRUE(list);
    const auto& viewModel = *list->viewModel();
    ASSERT_TRUE(settle(driver, [&] { return viewModel.numberOfSections() > 1; }))
        << "sections " << viewModel.numberOfSections() << (driver.visibleAlert() ? ", an alert" : "");
    const auto& sections = viewModel.sections();
    ASSERT_EQ(sections.front(), AppointmentCategory::today) << "the seed books pat-1001 for 16:00 today";
    const auto chosen = viewModel.dataForTodaysAppointment({0, 0});
    const auto chosenID = *chosen->appointmentId.get();

    // Details.
    // Today's card.
    std::shared_ptr<UIKit::UITableView> table;
    for (const auto& subview : list->view()->subviews())
        if (auto found = std::dynamic_pointer_cast<UIKit::UITableView>(subview))
            table = found;
    ASSERT_TRUE(table && driver.tap(table->cellForRow({0, 0})));
    auto cancelButton = [&] {
        return std::dynamic_pointer_cast<UIKit::UIControl>(onScreen(driver, "cancelAppointmentButton"));
    };
    ASSERT_TRUE(settle(driver, [&] {
        return top<VTAppointmentDetailsViewController>(driver) && cancelButton() &&
               cancelButton()->isEnabled();
    }));
    EXPECT_EQ(top<VTAppointmentDetailsViewController>(driver)->title(), "Upcoming Appointment");

    // Add to the calendar: the editor's Add saves the appointment's event in the .ics store.
    ASSERT_TRUE(driver.tap("addToCalendarButton"));
    ASSERT_TRUE(
        settle(driver, [&] { return top<EventKitUI::EKEventEditViewController>(driver) != nullptr; }));
    ASSERT_TRUE(driver.tap(EventKitUI::EKEventEditViewController::addButtonIdentifier));
    driver.finishAnimations();
    auto store = EventKit::EKEventStore::make();
    const auto events = store->events(
        store->predicateForEvents(Foundation::Date::distantPast(), Foundation::Date::distantFuture()));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->startDate(), chosen->startDate.get());
    EXPECT_EQ(events[0]->title(), chosen->serviceType.get());

    // Cancel with a reason and a comment; the button is under the rows.
    for (const auto& subview : driver.visibleController()->view()->subviews().at(0)->subviews())
        if (auto rows = std::dynamic_pointer_cast<UIKit::UITableView>(subview))
            driver.scroll(*rows, {0, 400});
    driver.finishAnimations();
    ASSERT_TRUE(driver.tap(cancelButton()));
    ASSERT_TRUE(settle(driver, [&] {
        return top<VTAppointmentCancelViewController>(driver) && driver.find("titleLabel-Reason");
    }));
    ASSERT_TRUE(driver.tap("titleLabel-Reason"));
    driver.runLoop();
    ASSERT_TRUE(driver.tapText("I'm feeling better"));
    driver.runLoop();
    ASSERT_TRUE(driver.tap("titleLabel-Comments"));
    driver.runLoop();
    ASSERT_TRUE(driver.findText("Out of town that week"));
    ASSERT_TRUE(driver.tap(cancelButton()));
    ASSERT_TRUE(settle(driver, [&] {
        return top<VTAppointmentCancelSuccessViewController>(driver) != nullptr || driver.visibleAlert();
    }));
    ASSERT_FALSE(driver.visibleAlert()) << "the cancellation failed";

    // OK: back on the list, which no longer has the appointment.
    ASSERT_TRUE(driver.tap("okButton"));
    driver.finishAnimations();
    ASSERT_EQ(navigation->viewControllers().size(), 1u);
    ASSERT_EQ(top<VTAppointmentListViewController>(driver), list);
    auto listed = [&] {
        for (std::int64_t s = 0; s < viewModel.numberOfSections(); ++s)
            for (std::int64_t r = 0; r < viewModel.numberOfRows(s); ++r) {
                const auto category = viewModel.dataFor({r, s});
                if (category == AppointmentCategory::toBeScheduled)
                    continue;
                const auto& item =
                    category == AppointmentCategory::today      ? viewModel.dataForTodaysAppointment({r, s})
                    : category == AppointmentCategory::upcoming ? viewModel.dataForUpcomingAppointment({r, s})
                                                                : viewModel.dataForPastAppointment({r, s});
                if (item->appointmentId.get() == chosenID)
                    return true;
            }
        return false;
    };
    ASSERT_TRUE(settle(driver, [&] { return !listed(); }));

    ::unsetenv("VANTRA_CALENDAR_ACCESS");
    sandbox.stop();
    EnvironmentSettings::setShared(nullptr);
}

TEST(AppointmentsSandboxTest, DetailsThatCannotLoadSayItOnceAndLeaveNoButtonThatLooksTappable) {
    TestSupport::CheckedScreenDriver driver;
    TestSupport::TemporaryDirectory data;
    Sandbox::SandboxOptions options;
    options.dataFolder = data.path();
    options.seedFolder = Sandbox::SandboxOptions::defaultSeedFolder();
    options.recordFile = data.path() / "requests.jsonl";
    options.reset = true;
    Sandbox::SandboxServer sandbox(options);
    sandbox.start();
    EnvironmentSettings::setShared(
        std::make_shared<const EnvironmentSettings>(EnvironmentSettings::load({sandbox.environmentFile()})));
    setCurrentEnvironment(Environment::dev);
    AppointmentsTest::ScopedNetworkHub net;
    ::setenv("VANTRA_CALENDAR_ACCESS", "granted", 1);
    ShellTestSupport::RecordingCreators recording;
    ShellTestSupport::ScopedCreators scoped(recording.table());
    auto root = UIKit::make<UIKit::UIViewController>();
    auto navigation = UIKit::make<UIKit::UINavigationController>(root);
    driver.setRoot(navigation);

    const std::string path = "/fhir/appointments/apt-0001";
    const auto reads = [&] {
        std::ifstream record(data.path() / "requests.jsonl");
        int count = 0;
        for (std::string line; std::getline(record, line);)
            count += nlohmann::json::parse(line, nullptr, false).value("path", "") == path;
        return count;
    };
    const auto button = [&](const std::string& identifier) {
        return std::dynamic_pointer_cast<UIKit::UIButton>(onScreen(driver, identifier));
    };
    // Enabled and drawn as such, or disabled and drawn faded.
    const auto looks = [&](const std::string& identifier, bool enabled) {
        auto control = button(identifier);
        return control && control->isEnabled() == enabled && (control->titleLabel()->alpha() == 1) == enabled;
    };
    const auto open = [&] {
        auto details = std::make_shared<VTAppointmentDetailsCoordinator>(navigation);
        details->start(std::any(VTAppointmentDetailsCoordinatorInput("booked", "apt-0001")));
        driver.finishAnimations();
    };
    // The generic alert shows, once: after OK no other one comes.
    const auto saysItOnce = [&] {
        EXPECT_TRUE(settle(driver, [&] { return driver.visibleAlert() != nullptr; }));
        if (!driver.visibleAlert())
            return;
        EXPECT_EQ(driver.visibleAlert()->message(), "Something went wrong. Please try again.");
        EXPECT_TRUE(driver.tapAlertAction("Ok"));
        driver.finishAnimations();
        driver.advance(5);
        driver.runLoop();
        EXPECT_FALSE(driver.visibleAlert()) << "a second alert";
    };
    const auto tappingDoesNothing = [&] {
        const auto screen = driver.visibleController();
        driver.tap("addToCalendarButton");
        driver.tap("cancelAppointmentButton");
        driver.finishAnimations();
        EXPECT_EQ(driver.visibleController(), screen);
        EXPECT_FALSE(driver.visibleAlert());
    };

    // Offline: nothing is asked of the backend.
    net.setNetwork(false);
    open();
    ASSERT_TRUE(
        std::dynamic_pointer_cast<VTAppointmentDetailsViewController>(navigation->topViewController()));
    saysItOnce();
    EXPECT_TRUE(looks("addToCalendarButton", false));
    EXPECT_TRUE(looks("cancelAppointmentButton", false));
    tappingDoesNothing();
    EXPECT_EQ(reads(), 0);
    navigation->popToRootViewController(false);
    driver.finishAnimations();

    // The backend fails the read and its one retry.
    net.setNetwork(true);
    sandbox.failOnce({"GET", path, 500});
    sandbox.failOnce({"GET", path, 500});
    open();
    saysItOnce();
    EXPECT_TRUE(looks("addToCalendarButton", false));
    EXPECT_TRUE(looks("cancelAppointmentButton", false));
    tappingDoesNothing();
    EXPECT_EQ(reads(), 2);

    // The network comes back: the page loads and its buttons are live.
    net.setNetwork(false);
    net.setNetwork(true);
    EXPECT_TRUE(settle(driver, [&] { return looks("cancelAppointmentButton", true); }));
    EXPECT_TRUE(looks("addToCalendarButton", true));
    EXPECT_FALSE(driver.visibleAlert());

    ::unsetenv("VANTRA_CALENDAR_ACCESS");
    sandbox.stop();
    EnvironmentSettings::setShared(nullptr);
}

} // namespace
