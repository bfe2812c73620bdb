// The appointments tab against scriptable services: what the three requests ask for, how the
// answers become today / upcoming / to-be-scheduled / past sections, one error for a fetch,
// stale answers dropped, pull to refresh (offline too), the routes out and the screen's release.

#include "AppTestSupport/AppointmentsTestSupport.h"

#include "Foundation/Locale.h"
#include "Foundation/NotificationCenter.h"
#include "Foundation/TimeZone.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIRefreshControl.h"
#include "UIKit/UITableView.h"
#include "VantraCore/Modules/Appointments/AppointmentList/VTAppointmentListViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentList/VTAppointmentListViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentList/VTAppointmentsListCoordinator.h"
#include "VantraCore/Modules/FindCare/Common/VTAppointmentTableCell.h"
#include "VantraCore/Utilities/Extensions/NotificationNames.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using namespace AppointmentsTest;
using LoginTestSupport::eventually;

namespace {

// Replaces just the details route, so selecting a card leaves a (status, id) pair in opened
// instead of showing a details screen. The rest, constructor included, is inherited from the real
// coordinator.
class RecordingListCoordinator : public VTAppointmentsListCoordinator {
public:
    using VTAppointmentsListCoordinator::VTAppointmentsListCoordinator;
    void navigateToAppointmentDetails(const std::string& status, const std::string& id) override {
        opened.emplace_back(status, id);
    }
    std::vector<std::pair<std::string, std::string>> opened;
};

std::shared_ptr<VTServiceRequestModel> serviceRequest(const std::string& practitioner) {
    auto model = VTServiceRequestModel::make();
    model->practitionerName = practitioner;
    return model;
}

// Holds the real view controller and view model over fake services. A test fills the fakes first,
// then calls open(), and waits with eventually() until the answers have reached the view model.
struct AppointmentListTest : ::testing::Test {
    AppointmentListTest() { net.setNetwork(true); }

    // Showing the screen starts the first fetch, so services, keychain and gates must be set up
    // before this call. A repeated call builds a fresh view model, coordinator and screen in place
    // of the earlier ones, while the fakes keep their recorded payloads.
    void open() {
        viewModel = UIKit::make<VTAppointmentListViewModel>(appointments, requests);
        navigation = UIKit::make<UIKit::UINavigationController>();
        coordinator = std::make_shared<RecordingListCoordinator>(navigation);
        screen = UIKit::make<VTAppointmentListViewController>(viewModel, coordinator);
        // Registered with the driver's leak check as soon as they exist, so the objects of an
        // earlier open() are watched too, not just those the fixture holds last.
        driver.leaks().watch(viewModel);
        driver.leaks().watch(coordinator);
        navigation->setViewControllers({screen}, false);
        driver.setRoot(navigation);
        driver.finishAnimations();
    }
    // Runs the pending main-loop work before looking at the spinner. It is also true when no
    // spinner has started yet, so the waits pair it with a second condition such as a payload
    // count, a section count or a visible alert.
    bool settled() {
        driver.runLoop();
        return !loading();
    }
    // Reads the first activity indicator directly under the screen's view; a screen without one
    // counts as not loading.
    bool loading() {
        for (const auto& subview : screen->view()->subviews())
            if (auto spinner = std::dynamic_pointer_cast<UIKit::UIActivityIndicatorView>(subview))
                return spinner->isAnimating();
        return false;
    }
    // Looks the table up on each call instead of keeping it, so the result belongs to the current
    // screen after a repeated open(). The reference is valid only while that screen's view holds
    // the table.
    UIKit::UITableView& table() {
        for (const auto& subview : screen->view()->subviews())
            if (auto found = std::dynamic_pointer_cast<UIKit::UITableView>(subview))
                return *found;
        throw std::logic_error("no table");
    }
    // Writes each section as title:rows, for example "Upcoming:2", so one comparison checks the
    // order, the titles and the row counts together.
    std::vector<std::string> titles() {
        std::vector<std::string> result;
        for (std::int64_t s = 0; s < viewModel->numberOfSections(); ++s)
            result.push_back(viewModel->titleFor(s) + ":" + std::to_string(viewModel->numberOfRows(s)));
        return result;
    }
    Foundation::Date now() { return Foundation::Date::now(); }

    // GMT keeps "today" and the printed times independent of the machine: 18:30 plus one or two
    // hours is still the same day.
    Foundation::ScopedTimeZoneOverride zone{Foundation::TimeZone::gmt()};
    ScopedNetworkHub net;
    std::shared_ptr<FakeAppointmentService> appointments = std::make_shared<FakeAppointmentService>();
    std::shared_ptr<FakeServiceRequestService> requests = std::make_shared<FakeServiceRequestService>();
    TestSupport::CheckedScreenDriver driver; // its virtual clock: 2026-12-15 18:30 GMT
    // Declared after the driver and therefore destroyed before it, so the fixture's own references
    // to the screen objects are gone by the time the driver's destructor runs.
    std::shared_ptr<VTAppointmentListViewModel> viewModel;
    std::shared_ptr<UIKit::UINavigationController> navigation;
    std::shared_ptr<RecordingListCoordinator> coordinator;
    std::shared_ptr<VTAppointmentListViewController> screen;
};

TEST_F(AppointmentListTest, TheRequestsAskForTheSignedInPatientsUpcomingAndRecentPastInGMT) {
    // A device calendar that is not Gregorian must not change the query's date.
    Foundation::ScopedLocaleOverride locale(Foundation::Locale("ar_SA@calendar=islamic-umalqura"));
    open();
    // One fetch sends two appointment payloads, one for upcoming and one for past, so a count of 2
    // means that both have been asked.
    ASSERT_TRUE(eventually([&] { return settled() && appointments->payloadCount() == 2; }));
    std::map<std::string, VTAppointmentListPayload> byKey;
    // emplace drops a second payload with the same key, so the size check below also proves that
    // the two requests used different comparisons.
    for (const auto& payload : appointments->payloads)
        byKey.emplace(payload.dateKey, payload);
    ASSERT_EQ(byKey.size(), 2u);
    // "ge" is the upcoming query, from now on, with up to 100 results; "lt" is the past one,
    // limited to 3. Both compare against the same instant, so the two queries neither overlap nor
    // leave a gap.
    EXPECT_EQ(byKey.at("ge").count, 100);
    EXPECT_EQ(byKey.at("lt").count, 3);
    for (const auto& [key, payload] : byKey) {
        EXPECT_EQ(payload.patientId, "pat-1001");
        EXPECT_EQ(payload.dateTime, "2026-12-15T18:30:00Z") << key;
    }
    EXPECT_EQ(requests->patientIDs, std::vector<std::string>{"pat-1001"});
}

TEST_F(AppointmentListTest, TheEarliestUpcomingAppointmentTodayGetsItsOwnSectionAndCardsShowTheirRecords) {
    struct Case {
        std::vector<double> upcomingHours; // from now
        std::vector<std::string> sections;
    };
    const Case cases[] = {
        {{}, {"To Be Scheduled:1", "Past:1"}},
        {{1, 2, 26},
         {"Today:1", "Upcoming:2", "To Be Scheduled:1", "Past:1"}}, // a second one today stays upcoming
        {{26, 50}, {"Upcoming:2", "To Be Scheduled:1", "Past:1"}},
    };
    // These two answers stay the same in each case, which is why To Be Scheduled:1 and Past:1 end
    // all three expectations. The past appointment is at 02:00 GMT on the virtual day, 16.5 hours
    // before now.
    requests->requests = std::vector{serviceRequest("Anna Berg")};
    appointments->past =
        std::vector{appointment("past-1", Foundation::Date::fromTimeIntervalSince1970(1797300000))};
    for (const auto& c : cases) {
        // Given latest first, as the server sorts; shown earliest first.
        std::vector<std::shared_ptr<VTAppointmentModel>> list;
        // 1797359400 is the driver's starting time, 18:30 GMT. The hours 1, 2, 26 become a26, a2,
        // a1 in the answer: a1 at 19:30 and a2 at 20:30 are today, a26 is tomorrow at 20:30. Today
        // then takes a1, and Upcoming keeps a2 and a26.
        for (auto it = c.upcomingHours.rbegin(); it != c.upcomingHours.rend(); ++it)
            list.push_back(appointment("a" + std::to_string(int(*it)),
                                       Foundation::Date::fromTimeIntervalSince1970(1797359400 + *it * 3600)));
        appointments->upcoming = list;
        open();
        // The expected section counts are 2, 4 and 3, so waiting for the count is enough to know
        // that the answers of this case have arrived before the titles are compared.
        ASSERT_TRUE(eventually(
            [&] { return settled() && viewModel->numberOfSections() == std::int64_t(c.sections.size()); }));
        EXPECT_EQ(titles(), c.sections);
    }
    // The last screen: no today card; the upcoming cards open the details, the others nothing.
    EXPECT_EQ(viewModel->dataForUpcomingAppointment({0, 0})->appointmentId.get(), "a26");
    // Index paths are written {row, section}. The reload and the loop run make the table build its
    // cells, because cellForRow gives nothing for a row that has no cell on display.
    table().reloadData();
    driver.runLoop();
    auto first = std::dynamic_pointer_cast<VTAppointmentTableCell>(table().cellForRow({0, 0}));
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->navigationIcon()->isHidden());
    EXPECT_TRUE(first->headerImageView()->isHidden());
    // Without a Today section the indices move up: 0 is Upcoming, 1 To Be Scheduled, 2 Past. Three
    // selections leaving a single record show that the last two are ignored.
    viewModel->didSelectAt({0, 0}); // row 0 of upcoming
    viewModel->didSelectAt({0, 1}); // to be scheduled
    viewModel->didSelectAt({0, 2}); // past
    EXPECT_EQ(coordinator->opened, (std::vector<std::pair<std::string, std::string>>{{"Upcoming", "a26"}}));
}

// Both lists are filled although their requests fail, so an empty section comes from the failure
// and not from missing data. The service request succeeds and must keep its section.
TEST_F(AppointmentListTest, AFailedRequestEmptiesOnlyItsSectionsAndTheFirstErrorIsShownOnce) {
    requests->requests = std::vector{serviceRequest("Anna Berg")};
    appointments->upcoming = std::vector{appointment("a1", now() + 3600)};
    appointments->past = std::vector{appointment("p1", now() - 86400)};
    appointments->failures = {"upcoming", "past"};
    open();
    ASSERT_TRUE(eventually([&] { return settled() && driver.visibleAlert(); }));
    EXPECT_EQ(titles(), std::vector<std::string>{"To Be Scheduled:1"});
    EXPECT_EQ(driver.visibleAlert()->message(), "Something went wrong. Please try again.");
    // Dismissing the alert would let a queued second one appear. Two requests failed, so the check
    // after the loop run tells one alert per fetch from one alert per failure.
    ASSERT_TRUE(driver.tapAlertAction(*driver.visibleAlert()->actions().at(0)->title()));
    driver.runLoop();
    EXPECT_FALSE(driver.visibleAlert()) << "one alert per fetch";
}

TEST_F(AppointmentListTest, WithoutAPatientIdNothingIsAskedAndOneErrorIsShown) {
    // The patient id comes from the keychain, so the keys must be gone before open() starts the
    // fetch.
    VTKeychainWrapper::current()->removeAllKeys();
    open();
    ASSERT_TRUE(eventually([&] { return settled() && driver.visibleAlert(); }));
    EXPECT_EQ(appointments->payloadCount(), 0u);
    EXPECT_TRUE(requests->patientIDs.empty());
    EXPECT_EQ(viewModel->numberOfSections(), 0);
}

TEST_F(AppointmentListTest, AnAnswerOvertakenByANewerFetchIsDroppedAndTheNewestEndsTheLoading) {
    appointments->upcoming = std::vector{appointment("old", now() + 86400)};
    // With the gate held, the upcoming request is recorded but not answered. The count still
    // reaches 2 while the spinner has to keep running, since fetch 1 is incomplete.
    appointments->gate.hold("upcoming");
    open(); // fetch 1, held
    ASSERT_TRUE(eventually([&] { return appointments->payloadCount() >= 2; }));
    EXPECT_TRUE(loading());
    appointments->gate.release("upcoming");
    {
        // The fake may be answering on another thread, so its list is exchanged under its own
        // mutex.
        std::lock_guard lock(appointments->mutex);
        appointments->upcoming = std::vector{appointment("new", now() + 86400)};
    }
    screen->networkAvailable(); // fetch 2 answers with the new list; fetch 1 may finish after it
    // Two fetches of two payloads make 4. No past appointments or service requests are set, so the
    // finished list has exactly one section, Upcoming.
    ASSERT_TRUE(eventually([&] { return settled() && appointments->payloadCount() == 4; }));
    ASSERT_TRUE(eventually([&] { return viewModel->numberOfSections() == 1; }));
    driver.runLoop();
    EXPECT_EQ(viewModel->dataForUpcomingAppointment({0, 0})->appointmentId.get(), "new");
    EXPECT_FALSE(loading());
}

TEST_F(AppointmentListTest, APullRefetchesAndAnOfflinePullStopsAtOnceWithOneAlert) {
    open();
    ASSERT_TRUE(eventually([&] { return settled() && appointments->payloadCount() == 2; }));
    auto refresh = table().refreshControl();
    ASSERT_TRUE(refresh);
    // Dragging 400 points beyond the top is the pull. The second fetch raises the payload count
    // from 2 to 4.
    driver.scroll(table(), {0, -400});
    driver.finishAnimations();
    ASSERT_TRUE(eventually([&] { return settled() && appointments->payloadCount() == 4; }));
    EXPECT_FALSE(refresh->isRefreshing());

    net.setNetwork(false);
    driver.scroll(table(), {0, -400});
    driver.finishAnimations();
    // No wait here: offline, the control must have stopped by the time the animations end, and the
    // count staying at 4 shows that nothing was sent.
    EXPECT_FALSE(refresh->isRefreshing());
    EXPECT_TRUE(driver.visibleAlert());
    EXPECT_EQ(appointments->payloadCount(), 4u);
}

TEST_F(AppointmentListTest, ABookingNoticeFromAnyThreadRefetchesOnTheMainQueue) {
    open();
    ASSERT_TRUE(eventually([&] { return settled() && appointments->payloadCount() == 2; }));
    // join() returns after the post has been made, so the wait that follows covers only the
    // refetch, which takes the count from 2 to 4.
    std::thread([] { Foundation::NotificationCenter::defaultCenter().post(newAppointmentBooked); }).join();
    ASSERT_TRUE(eventually([&] { return settled() && appointments->payloadCount() == 4; }));
}

TEST_F(AppointmentListTest, TheAddButtonOpensTheCareTeamAndTheScreenIsReleasedWithItsTab) {
    ShellTestSupport::RecordingCreators recording;
    auto creators = recording.table();
    creators.careTeam = recording.tab("careTeam");
    // The creators are replaced before open(), so the add button reaches the recording care team
    // screen. The navigation stack then holds two controllers, the list and the one pushed over
    // it.
    ShellTestSupport::ScopedCreators scoped(creators);
    open();
    ASSERT_TRUE(driver.tap("addButton"));
    driver.finishAnimations();
    EXPECT_EQ(recording.made.back(), "careTeam");
    EXPECT_EQ(navigation->viewControllers().size(), 2u);

    // From here only weak references remain. The fixture, the window root and the navigation stack
    // each hold the screen in some way, so all of them must let go before expiry says anything
    // about reference cycles.
    std::weak_ptr<VTAppointmentListViewController> weakScreen = screen;
    std::weak_ptr<VTAppointmentListViewModel> weakViewModel = viewModel;
    std::weak_ptr<RecordingListCoordinator> weakCoordinator = coordinator;
    screen.reset();
    viewModel.reset();
    coordinator.reset();
    driver.setRoot(nullptr);
    navigation.reset();
    // The loop is run on each try, because work still queued on it may hold a last reference for a
    // moment.
    ASSERT_TRUE(eventually([&] {
        driver.runLoop();
        return weakScreen.expired() && weakViewModel.expired() && weakCoordinator.expired();
    }));
}

TEST_F(AppointmentListTest, ReloadingKeepsEveryCardAtTheHeightOfItsContent) {
    // Today and upcoming cards order their rows differently; reused cells swap between them.
    auto practitioner = VTPractitionerModel::make();
    practitioner->name = "Anna Berg";
    auto today = appointment("a1", now() + 3600);
    today->practitioner = practitioner;
    auto later = appointment("a2", now() + 3 * 86400);
    later->practitioner = practitioner;
    appointments->upcoming = std::vector{later, today};
    open();
    ASSERT_TRUE(eventually([&] { return settled() && viewModel->numberOfSections() == 2; }));
    driver.finishAnimations();
    // Lists the row heights section by section in table order, so a change in a single card makes
    // the vectors differ.
    const auto heights = [&] {
        std::vector<double> result;
        for (std::int64_t section = 0; section < table().numberOfSections(); ++section)
            for (std::int64_t row = 0; row < table().numberOfRows(section); ++row)
                result.push_back(table().rectForRow({row, section}).size.height);
        return result;
    };
    const auto first = heights();
    // Several reloads are needed since one may happen to give each card its former cell back. The
    // two cards are a1 today at 19:30 and a2 three days later.
    for (int reload = 1; reload <= 3; ++reload) {
        table().reloadData();
        driver.runLoop();
        EXPECT_EQ(heights(), first) << "after reload " << reload;
    }
}

TEST_F(AppointmentListTest, TheTabLooksAsDesigned) {
    auto practitioner = VTPractitionerModel::make();
    practitioner->name = "Anna Berg";
    practitioner->qualificationCode = "MD";
    auto today = appointment("a1", now() + 3600);
    today->practitioner = practitioner;
    today->locationName = "main street clinic";
    auto later = appointment("a2", now() + 3 * 86400, "follow-up visit");
    later->practitioner = practitioner;
    appointments->upcoming = std::vector{later, today};
    requests->requests = std::vector{serviceRequest("Marcus Lee")};
    open();
    // Three sections are expected, Today, Upcoming and To Be Scheduled, as no past appointment is
    // set. The fixed clock and time zone keep the dates in the image the same from run to run.
    ASSERT_TRUE(eventually([&] { return settled() && viewModel->numberOfSections() == 3; }));
    driver.finishAnimations();
    const auto match = driver.matchesGolden(TestSupport::sourceDirectory() /
                                            "Tests/VantraCoreViews/golden/AppointmentsTab.png");
    EXPECT_TRUE(match.matches) << match.message;
}

} // namespace
