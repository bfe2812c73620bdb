// End to end against the sandbox: a seed practitioner with its role and care locations, read
// through the app's services as the practitioner screen reads them, opens the booking flow
// through the creators table; the patient goes through reason, visit type and an active
// location to the schedule step, the bar's progress going from 1/6 to 4/6. With the later
// steps' real screens, a slot chosen in the month calendar is booked with a note and the
// confirmation shows; a slot someone else books meanwhile is refused by the sandbox, shown as
// one alert, and another slot is then booked. A booking answered with a body that does not
// decode is looked up in the appointment list: confirmed when the server made it, one alert when
// it did not, and never sent twice.

#include "AppTestSupport/BookingFlowTestSupport.h"
#include "AppTestSupport/CalendarViewTestSupport.h"
#include "AppTestSupport/CoreTestSupport.h"

#include "FHIR/R4/Appointment.h"
#include "SandboxCore/SandboxServer.h"
#include "TestSupport/TemporaryDirectory.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIButton.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UITableView.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Manager/VTWSServiceManager.h"
#include "VantraCore/Models/Appointment/VTAppointmentModel.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewTableViewCell.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTCommentsCellType.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/Cells/VTScheduleAppointmentHeaderView.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/Cells/VTScheduleAppointmentTableViewCell.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleAppointmentCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleAppointmentInput.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleAppointmentViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleAppointmentViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSuccess/VTAppointmentSuccessCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSuccess/VTAppointmentSuccessViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSuccess/VTAppointmentSuccessViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentInput.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentParentCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentParentViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentParentViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ReasonForVisit/VTReasonForVisitViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ReasonForVisit/VTReasonForVisitViewModel.h"
#include "VantraCore/Modules/Common/NavigationBar/VTNavigationBar.h"
#include "VantraCore/Modules/Common/Views/VTCalendarView.h"
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotView.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"
#include "VantraCore/NetworkServices/Helpers/EnvironmentSettings.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManager.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentListPayload.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentService.h"
#include "VantraCore/NetworkServices/Services/Location/VTLocationService.h"
#include "VantraCore/NetworkServices/Services/Practitioner/VTPractitionerService.h"

#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <set>

using namespace VantraCore;
using namespace BookingFlowTestSupport;

namespace {

// The one patient id behind the flow's record, the default of `upcoming()`, and the participant
// that is swapped when another patient takes the slot.
constexpr const char* patient = "pat-1001";

// Runs the call on a thread of its own and blocks until it returns; an exception thrown there
// comes out of `get()`. The calling thread does not turn its run loop meanwhile, so the call must
// not wait for work on that thread.
template <class F> auto onWorker(F&& call) {
    return std::async(std::launch::async, std::forward<F>(call)).get();
}

// Gives a creator for one row of the table. Nothing is captured, and every call of the creator
// makes a new coordinator on the navigation controller it is handed.
template <class Coordinator> VTCoordinatorCreators::NavigationCreator real() {
    return [](const std::shared_ptr<UIKit::UINavigationController>& navigation) {
        return std::make_shared<Coordinator>(navigation);
    };
}

// Runs the flow against a sandbox server with its own temporary folder. `walkToTheSchedule` has to
// come first in a test: it installs the creators and fills `practitioner`, `location` and
// `container`, which the other helpers use unchecked. Members are destroyed in reverse order, so
// the folder outlives the server that writes to it.
class BookingFlowSandboxTest : public ::testing::Test {
protected:
    TestSupport::TemporaryDirectory data;
    std::unique_ptr<Sandbox::SandboxServer> sandbox;
    Opener opener;
    UIKit::ScreenDriver& driver = opener.driver;
    RecordingRoutes routes;
    std::optional<ShellTestSupport::ScopedCreators> creators;
    std::shared_ptr<VTPractitionerModel> practitioner;
    std::shared_ptr<VTLocationModel> location;
    std::shared_ptr<VTBookAppointmentParentViewController> container;

    // The environment settings are shared by the whole process, so the ones loaded here from the
    // sandbox's file stay in force until `TearDown` clears them. The data folder is new for each
    // test, so bookings made by one test are not found by the next.
    void SetUp() override {
        Sandbox::SandboxOptions options;
        options.dataFolder = data.path() / "sandbox";
        options.seedFolder = Sandbox::SandboxOptions::defaultSeedFolder();
        options.recordFile = data.path() / "requests.jsonl";
        sandbox = std::make_unique<Sandbox::SandboxServer>(options);
        sandbox->start();
        EnvironmentSettings::setShared(std::make_shared<const EnvironmentSettings>(
            EnvironmentSettings::load({sandbox->environmentFile()})));
        setCurrentEnvironment(Environment::dev);
        CoreTestSupport::registerAppFonts();
    }

    // How many requests of this method and path the backend has answered so far.
    std::size_t answered(const std::string& method, const std::string& path) {
        std::ifstream record(data.path() / "requests.jsonl");
        std::size_t count = 0;
        for (std::string line; std::getline(record, line);) {
            // Parsing with exceptions turned off makes a line that is not valid JSON a discarded
            // value, which is then not an object and is not counted.
            const auto request = nlohmann::json::parse(line, nullptr, false);
            // The bool adds 0 or 1. `is_object()` has to come first, because `value()` throws on
            // anything but an object; a missing field falls back to an empty string and does not
            // match.
            count += request.is_object() && request.value("peer", "") == "backend" &&
                     request.value("method", "") == method && request.value("path", "") == path;
        }
        return count;
    }
    // The shared settings are dropped before the server stops, so that they do not go on pointing
    // at a server that is gone.
    void TearDown() override {
        EnvironmentSettings::setShared(nullptr);
        sandbox->stop();
    }

    // The rows of the flow's later steps, with the app's own coordinators; the details screen
    // stays a recorded marker.
    VTCoordinatorCreators realSteps() {
        // Starts from the recording table and replaces four rows, so routes that are not replaced
        // are still recorded.
        auto table = routes.table();
        table.scheduleAppointment = real<VTScheduleAppointmentCoordinator>();
        table.appointmentReview = real<VTAppointmentReviewCoordinator>();
        table.appointmentSuccess = real<VTAppointmentSuccessCoordinator>();
        table.comments = real<VTCommentsCoordinator>();
        return table;
    }

    float progress() { return container->navigationBar()->progressRatio(); }
    // The top of the container's inner stack. A screen presented over the flow is not found this
    // way; `confirmation()` asks the driver for that.
    std::shared_ptr<UIKit::UIViewController> topStep() {
        return container->coordinator()->childNavigationController()->topViewController();
    }
    // Rows can appear after a load that finishes later, so the text is waited for before the tap.
    // On a timeout the view tree is printed with the text that was missing.
    void tapText(const std::string& text) {
        ASSERT_TRUE(driver.waitFor([&] { return driver.findText(text) != nullptr; }))
            << text << driver.dumpTree();
        ASSERT_TRUE(driver.tapText(text));
        driver.finishAnimations();
    }

    // What the practitioner screen prepares (the practitioner with its role and its
    // locations), then the flow opened through its row and walked to the schedule step.
    void walkToTheSchedule(VTCoordinatorCreators table) {
        // The booking row is set here, so a test passes in only the table for the later steps. The
        // table has to be installed before the flow is made below, which takes its creator from
        // the shared table.
        table.bookAppointment = real<VTBookAppointmentParentCoordinator>();
        creators.emplace(std::move(table));
        VTPractitionerService practitioners(VTNetworkManager::shared(),
                                            std::make_shared<FHIRServiceManager>(FHIRServiceType::HAPI));
        practitioner =
            onWorker([&] { return practitioners.fetchPractitionerWithRole("pr-01", std::nullopt); });
        ASSERT_TRUE(practitioner);
        ASSERT_TRUE(practitioner->specialityCodes() && !practitioner->specialityCodes()->empty());
        VTLocationService locationService(VTNetworkManager::shared(), std::make_shared<VTWSServiceManager>());
        std::vector<std::shared_ptr<VTLocationModel>> locations;
        // Ids are looked up one at a time in the practitioner's order, and those that give no
        // location are skipped. `location` is therefore the first one found, not necessarily the
        // first id.
        for (const auto& id : practitioner->locationIDs())
            if (auto found = onWorker([&] { return locationService.fetchLocationDetails(id); }))
                locations.push_back(found);
        ASSERT_FALSE(locations.empty());
        location = locations.front();
        VTBookAppointmentTransaction record;
        record.patientID = patient;
        record.practitionerData = practitioner;
        record.locationList = locations;

        // Goes through the shared table and not straight to the coordinator class, so the row
        // itself is tested too.
        auto flow = VTCoordinatorCreators::make(VTCoordinatorCreators::shared().bookAppointment,
                                                "bookAppointment", opener.navigation);
        ASSERT_TRUE(flow);
        flow->start(std::any(VTBookAppointmentInput(record)));
        driver.finishAnimations();
        auto wrapping = std::dynamic_pointer_cast<UIKit::UINavigationController>(
            opener.navigation->presentedViewController());
        ASSERT_TRUE(wrapping);
        container =
            std::dynamic_pointer_cast<VTBookAppointmentParentViewController>(wrapping->topViewController());
        ASSERT_TRUE(container);
        EXPECT_FLOAT_EQ(progress(), 1.f / 6);

        auto reasons = std::dynamic_pointer_cast<VTReasonForVisitViewController>(topStep());
        ASSERT_TRUE(reasons);
        // `front()` on an empty vector is undefined, so the list must have loaded before its first
        // reason is read. The test takes whichever reason comes first and does not depend on the
        // seed's wording.
        ASSERT_TRUE(driver.waitFor([&] { return !reasons->viewModel()->reasonForVisitList().empty(); }));
        tapText(reasons->viewModel()->reasonForVisitList().front().display);
        EXPECT_FLOAT_EQ(progress(), 2.f / 6);
        tapText("Office Visit");
        EXPECT_FLOAT_EQ(progress(), 3.f / 6);
        // A condition on the seed data: without it, a failure at the next tap would look like a
        // fault of the location screen.
        ASSERT_TRUE(location->isActive());
        tapText(location->locationTitle());
        EXPECT_FLOAT_EQ(progress(), 4.f / 6);
    }

    // On the schedule step: its first searches answered, the month title switches to the
    // calendar, and a free day after the first one is tapped there. The day's row of chips.
    std::shared_ptr<VTScheduleAppointmentTableViewCell> chooseADayInTheCalendar() {
        // ASSERT macros work only in functions returning void, so this helper uses EXPECT with
        // early returns of null. Callers have to check the result before using it.
        auto schedule = std::dynamic_pointer_cast<VTScheduleAppointmentViewController>(topStep());
        EXPECT_TRUE(schedule);
        if (!schedule)
            return nullptr;
        const auto& model = *schedule->viewModel();
        // Sections alone do not show that loading is over, as another search may still be running;
        // both conditions are needed before the table is touched.
        EXPECT_TRUE(driver.waitFor([&] { return model.numberOfSections() > 0 && !model.isSearching(); }, 20))
            << (driver.visibleAlert() ? "an alert" : "no slots");
        driver.runLoop();
        EXPECT_TRUE(driver.tap("monthLabel"));
        driver.advance(0.1);
        driver.advance(0.35);
        driver.finishAnimations();
        // Confirms that the tap on the title switched the view, since the header's calendar is
        // used from here on.
        EXPECT_EQ(model.calendarViewSelectionState(), VTSlotViewType::calendar);
        auto header =
            std::dynamic_pointer_cast<VTScheduleAppointmentHeaderView>(schedule->tableView()->headerView(0));
        EXPECT_TRUE(header);
        if (!header)
            return nullptr;
        auto month = CalendarTesting::descendant<MonthCalendar::MonthCalendarView>(
            std::static_pointer_cast<UIKit::UIView>(header->calendarView()));
        const auto days = model.getAppointmentDates();
        // Several slots can fall on one day, so days are told apart by their text. For the 4th,
        // 4th and 5th, the first insert makes the size 1, the second is refused as a duplicate,
        // and the third makes it 2, so `second` becomes the 5th. A third distinct day makes the
        // size 3 and changes nothing.
        std::set<std::string> distinct;
        std::optional<Foundation::Date> second;
        for (const auto& day : days)
            if (distinct.insert(CalendarTesting::text(day)).second && distinct.size() == 2)
                second = day;
        EXPECT_TRUE(month && second) << "two free days in the month on show";
        if (!month || !second)
            return nullptr;
        EXPECT_TRUE(driver.tap(CalendarTesting::dayCell(*month, *second)));
        driver.finishAnimations();
        // The row is described by the day of the month as plain text, so the 5th must give "5".
        EXPECT_EQ(model.dataForRow({0, 0}).description,
                  std::to_string(
                      Foundation::Calendar::current().component(Foundation::CalendarComponent::day, *second)))
            << "the table shows the tapped day";
        auto row = std::dynamic_pointer_cast<VTScheduleAppointmentTableViewCell>(
            schedule->tableView()->cellForRow({0, 0}));
        EXPECT_TRUE(row);
        // The tests pick the chips at index 0 and 1, so the day needs at least two times.
        if (row) {
            EXPECT_GT(row->collectionView()->numberOfItemsInSection(0), 1) << "several times that day";
        }
        return row;
    }

    // Taps the `n`th time chip of the day's row; the review step that follows.
    std::shared_ptr<VTAppointmentReviewViewController>
    chooseTime(const std::shared_ptr<VTScheduleAppointmentTableViewCell>& row, std::int64_t n) {
        // `n` counts from zero, so 1 is the second time of the day. `row` must not be null.
        EXPECT_TRUE(driver.tap(row->collectionView()->cellForItem({n, 0})));
        driver.finishAnimations();
        EXPECT_FLOAT_EQ(progress(), 5.f / 6);
        auto review = std::dynamic_pointer_cast<VTAppointmentReviewViewController>(topStep());
        // Only an EXPECT, because the function returns a value; the review may come back null, and
        // the callers assert on it.
        EXPECT_TRUE(review && review->viewModel()->transaction().slotData);
        return review;
    }

    std::shared_ptr<VTAppointmentReviewTableViewCell> reviewRow(VTAppointmentReviewViewController& review,
                                                                VTCommentsCellType type) {
        // The enum's value is used as the row number in section 0, so the order of
        // `VTCommentsCellType` must match the order of the rows in the table.
        return std::dynamic_pointer_cast<VTAppointmentReviewTableViewCell>(
            review.tableView()->cellForRow({static_cast<std::int64_t>(type), 0}));
    }

    // The notes row opens the editor over the flow; the patient types the note and taps Done.
    void writeNote(VTAppointmentReviewViewController& review, const std::string& note) {
        ASSERT_TRUE(driver.tap(reviewRow(review, VTCommentsCellType::notes)));
        driver.finishAnimations();
        ASSERT_TRUE(driver.tap("appointmentCommentsLabel"));
        driver.runLoop();
        ASSERT_TRUE(driver.type(note));
        ASSERT_TRUE(driver.tap("doneButton"));
        driver.finishAnimations();
        // Checks that the note has come back from the editor to the review's model, which the
        // editor's own text would not prove.
        ASSERT_EQ(review.viewModel()->note(), std::optional<std::string>(note));
    }

    // The confirmation is presented, so it is looked for as the visible controller. The result is
    // null while anything else is in front, an alert included, which is why it can serve as a wait
    // condition.
    std::shared_ptr<VTAppointmentSuccessViewController> confirmation() {
        return std::dynamic_pointer_cast<VTAppointmentSuccessViewController>(driver.visibleController());
    }

    // The patient's upcoming appointments as the sandbox holds them.
    std::vector<std::shared_ptr<VTAppointmentModel>> upcoming(const std::string& patientId = patient) {
        // Asks the server through a service made for this call, so the answer does not depend on
        // what the flow's screens have in memory.
        VTAppointmentService service(VTNetworkManager::shared(), std::make_shared<VTWSServiceManager>());
        auto list = onWorker([&] {
            return service.fetchAppointmentList(
                {patientId, 100, "ge", VTAppointmentListPayload::dateTimeText(Foundation::Date::now())});
        });
        // A read that gives no list counts as an empty one. A failed read thus looks like no
        // appointments, and shows up only when the counts are compared.
        return list.value_or(std::vector<std::shared_ptr<VTAppointmentModel>>{});
    }
    static bool holds(const std::vector<std::shared_ptr<VTAppointmentModel>>& list, const std::string& id) {
        return std::any_of(list.begin(), list.end(),
                           [&](const auto& a) { return a->appointmentId.get() == id; });
    }
};

TEST_F(BookingFlowSandboxTest, ASeedPractitionersFlowReachesTheScheduleStepThroughAnActiveLocation) {
    // With the recording table the schedule screen is not built; its input is kept instead, and
    // that is what the checks below read.
    walkToTheSchedule(routes.table());
    const auto* schedule = routes.last<VTScheduleAppointmentInput>("scheduleAppointment");
    ASSERT_TRUE(schedule);
    EXPECT_TRUE(schedule->transaction.reason);
    EXPECT_EQ(schedule->transaction.appointmentVisitType->code, "95014");
    // These comparisons are between pointers: the flow must hand on the very location and
    // practitioner objects it was opened with, not rebuilt ones.
    EXPECT_EQ(schedule->transaction.selectedLocationData, location);
    EXPECT_EQ(schedule->transaction.practitionerData, practitioner);
    // The cast gives both sides the same pointer type. The container itself must be the delegate,
    // since it takes the chosen slot back from the schedule.
    EXPECT_EQ(schedule->delegate.lock(), std::static_pointer_cast<VTScheduleAppointmentDelegate>(container));
}

TEST_F(BookingFlowSandboxTest, ASlotChosenInTheCalendarIsBookedWithTheNoteAndConfirmed) {
    walkToTheSchedule(realSteps());
    // The seed may already hold appointments for this patient, so the test compares with a list
    // read before the booking and not with a fixed count.
    const auto before = upcoming();
    auto row = chooseADayInTheCalendar();
    ASSERT_TRUE(row);
    auto review = chooseTime(row, 1);
    ASSERT_TRUE(review);
    // Copied now, because the booking is compared with this id after the flow has moved on to the
    // confirmation.
    const auto slotId = review->viewModel()->transaction().slotData->slotId.get();
    writeNote(*review, "Coughing since Monday");
    ASSERT_TRUE(driver.tap("scheduleAppointmentButton"));
    // The text after `<<` is evaluated only on failure; it then shows the message of the alert
    // that appeared instead of the confirmation.
    ASSERT_TRUE(driver.waitFor([&] { return confirmation() != nullptr; }, 20))
        << (driver.visibleAlert() ? driver.visibleAlert()->message().value_or("") : "no alert");
    driver.finishAnimations();
    EXPECT_TRUE(driver.find("scheduledLabel"));
    const std::string id = confirmation()->viewModel()->appointmentId;
    EXPECT_EQ(confirmation()->viewModel()->status, "Upcoming");
    ASSERT_FALSE(id.empty());

    // The sandbox holds exactly one new booking: this one, for the chosen slot, with the note.
    const auto after = upcoming();
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_FALSE(holds(before, id));
    ASSERT_TRUE(holds(after, id));
    // Reads the one booking by id for its status, note and slot, beyond the check that the list
    // contains it.
    VTAppointmentService service(VTNetworkManager::shared(), std::make_shared<VTWSServiceManager>());
    auto booked = onWorker([&] { return service.fetchAppointmentDetails(id); });
    ASSERT_TRUE(booked);
    EXPECT_EQ(booked->status.get(), std::optional<std::string>("booked"));
    EXPECT_EQ(booked->notes.get(), std::optional<std::string>("Coughing since Monday"));
    const auto resource = booked->resource.get().value_or(nlohmann::json());
    // The resource names its slot by a reference: for a slot id of "s-7", this has to be
    // "Slot/s-7".
    EXPECT_EQ(resource["slot"][0]["reference"], "Slot/" + slotId.value_or(""));
}

TEST_F(BookingFlowSandboxTest, ASlotBookedMeanwhileGivesOneAlertAndAnotherSlotIsBooked) {
    walkToTheSchedule(realSteps());
    auto row = chooseADayInTheCalendar();
    ASSERT_TRUE(row);
    // Takes the first time of the day on purpose: once that slot is gone, the first chip must
    // stand for another slot, which is checked at the end.
    auto review = chooseTime(row, 0);
    ASSERT_TRUE(review);
    const auto takenSlot = review->viewModel()->transaction().slotData->slotId.get();
    writeNote(*review, "Bring the x-ray");

    // Someone else books that slot straight at the sandbox before the patient taps schedule.
    auto taken = review->viewModel()->transaction();
    // Works on a copy of the slot's appointment resource. Only the participant that refers to
    // pat-1001 is changed to pat-1002; the other participants stay, so the request is for the same
    // time with the same practitioner.
    auto resource = taken.slotData->appointmentResource.get().value();
    for (auto& member : resource["participant"])
        if (member["actor"]["reference"] == std::string("Patient/") + patient)
            member["actor"]["reference"] = "Patient/pat-1002";
    // A new slot object takes the changed resource. Writing into the existing one could reach the
    // slot held by the review and turn the patient's own booking into one for pat-1002.
    taken.slotData = slot();
    taken.slotData->appointmentResource = resource;
    taken.appointmentNotes.reset();
    VTAppointmentService service(VTNetworkManager::shared(), std::make_shared<VTWSServiceManager>());
    auto other = onWorker([&] { return service.createAppointment(taken); });
    ASSERT_TRUE(other && other->id.value);
    // Read after the other booking is in. That one belongs to pat-1002, so any growth from here on
    // comes from this patient's own attempts.
    const auto before = upcoming();

    ASSERT_TRUE(driver.tap("scheduleAppointmentButton"));
    ASSERT_TRUE(driver.waitFor([&] { return driver.visibleAlert() != nullptr; }, 20));
    EXPECT_EQ(driver.visibleAlert()->message(), "Something went wrong. Please try again.");
    ASSERT_TRUE(driver.tapAlertAction("Ok"));
    driver.finishAnimations();
    EXPECT_FALSE(driver.visibleAlert()) << "one alert";
    // Nothing lost: the review stays with its slot and note, the flow at its step.
    EXPECT_EQ(topStep(), review);
    EXPECT_EQ(review->viewModel()->note(), std::optional<std::string>("Bring the x-ray"));
    EXPECT_FLOAT_EQ(progress(), 5.f / 6);
    EXPECT_FALSE(confirmation());
    EXPECT_EQ(upcoming().size(), before.size()) << "the refused booking left nothing behind";

    // EDIT goes back to the times; the next one is free and books.
    ASSERT_TRUE(driver.tap(
        reviewRow(*review, VTCommentsCellType::dateTime)->rowIconCarrotView()->getRowButtonSource()));
    // The review is popped and the schedule beneath it shows again, so the `row` found earlier is
    // used once more for the next choice.
    driver.finishAnimations();
    EXPECT_FLOAT_EQ(progress(), 4.f / 6);
    // The taken time is no longer offered: the first time now is the next one.
    auto again = chooseTime(row, 0);
    ASSERT_TRUE(again);
    // The same index must now give a different slot, which shows that the times were refreshed
    // after the refusal and not just shown again.
    EXPECT_NE(again->viewModel()->transaction().slotData->slotId.get(), takenSlot);
    ASSERT_TRUE(driver.tap("scheduleAppointmentButton"));
    ASSERT_TRUE(driver.waitFor([&] { return confirmation() != nullptr; }, 20));
    const std::string id = confirmation()->viewModel()->appointmentId;
    const auto after = upcoming();
    // Two attempts were made, one refused and one accepted, so the patient's list has grown by
    // exactly one. The other patient's booking must still be there too.
    EXPECT_EQ(after.size(), before.size() + 1);
    EXPECT_TRUE(holds(after, id));
    EXPECT_TRUE(holds(upcoming("pat-1002"), *other->id.value));
}

TEST_F(BookingFlowSandboxTest, ABookingAnsweredWithABodyThatDoesNotDecodeIsLookedUpBeforeTheAppSpeaks) {
    walkToTheSchedule(realSteps());
    auto row = chooseADayInTheCalendar();
    ASSERT_TRUE(row);
    auto review = chooseTime(row, 1);
    ASSERT_TRUE(review);
    // The baseline for both halves of the test: after the first attempt the list must still have
    // this size, and after the second, one more.
    const auto before = upcoming();
    // Sent with status 200, so the status alone looks like success and only decoding the body
    // fails.
    const std::string garbage = "<html><body>Upstream connection reset</body></html>";

    // Not booked: the answer is garbage and the list has no such booking, so one alert.
    Sandbox::FaultPlan::Fault refused{"POST", "/fhir/appointments", 200};
    refused.body = garbage;
    // The fault has to be set before the tap, and it applies to a single matching request, so the
    // second attempt needs one of its own.
    sandbox->failOnce(refused);
    ASSERT_TRUE(driver.tap("scheduleAppointmentButton"));
    // Waits for either outcome, so a confirmation shown by mistake fails at the next line at once
    // and does not run into the time limit.
    ASSERT_TRUE(driver.waitFor([&] { return driver.visibleAlert() != nullptr || confirmation(); }, 20));
    ASSERT_TRUE(driver.visibleAlert());
    EXPECT_EQ(driver.visibleAlert()->message(), "Something went wrong. Please try again.");
    ASSERT_TRUE(driver.tapAlertAction("Ok"));
    driver.finishAnimations();
    EXPECT_FALSE(driver.visibleAlert()) << "one alert";
    // The review is still the current step with its slot, so the second attempt below is another
    // tap on the same button.
    EXPECT_EQ(topStep(), review);
    EXPECT_EQ(upcoming().size(), before.size());

    // Booked: the server makes the booking and answers garbage; the list read back has it, so
    // the confirmation shows, and the booking went out once.
    Sandbox::FaultPlan::Fault garbled{"POST", "/fhir/appointments", 200};
    garbled.body = garbage;
    // Lets the server handle the request before its answer is replaced, so the booking exists
    // although the app cannot read the reply. This is the one difference from the first fault.
    garbled.afterHandling = true;
    sandbox->failOnce(garbled);
    // Both counts are taken after the first attempt and just before the tap, so the earlier POST
    // and the list reads made by this test are not in the difference.
    const auto posts = answered("POST", "/fhir/appointments");
    const auto reads = answered("GET", "/fhir/appointments");
    ASSERT_TRUE(driver.tap("scheduleAppointmentButton"));
    ASSERT_TRUE(driver.waitFor([&] { return confirmation() != nullptr || driver.visibleAlert(); }, 20));
    ASSERT_TRUE(confirmation()) << "an alert for a booking the server made";
    // Sending the booking again after the unreadable answer would make this `posts + 2`. The reads
    // are only checked to have grown, as their exact number is not part of the rule.
    EXPECT_EQ(answered("POST", "/fhir/appointments"), posts + 1) << "the booking is sent once";
    EXPECT_GT(answered("GET", "/fhir/appointments"), reads) << "the list is read back";
    const std::string id = confirmation()->viewModel()->appointmentId;
    // Read only after the request counts were checked, because this call asks for the list as well
    // and would add to the reads.
    const auto after = upcoming();
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_TRUE(holds(after, id));
}

} // namespace
