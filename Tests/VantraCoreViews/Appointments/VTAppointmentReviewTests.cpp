// The review step and the confirmation: the date and reservation texts, one booking per tap with
// the flow's controls off while it runs, the note sent with the booking, a failed booking shown
// as the generic alert and tried again, the medical-records switch kept across reloads, the
// booking request as a local server receives it, and the confirmation's details and done
// buttons acting once.

#include "AppTestSupport/BookingFlowTestSupport.h"
#include "AppTestSupport/NetworkTestSupport.h"

#include "DateCalendar/Classes/Extension/DateFormatting.h"
#include "FHIR/R4/Appointment.h"
#include "Foundation/Testing/VirtualClock.h"
#include "Foundation/TimeZone.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIButton.h"
#include "UIKit/UISwitch.h"
#include "UIKit/UITableView.h"
#include "VantraCore/Main/Coordinators/VTAppCoordinator.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"
#include "VantraCore/Manager/VTWSServiceManager.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewInput.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewTableViewCell.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTReviewAppointmentFooterView.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSuccess/VTAppointmentSuccessCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSuccess/VTAppointmentSuccessCoordinatorInput.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTReviewAppointmentDelegate.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsCoordinatorInput.h"
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotView.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManager.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentService.h"
#include "VantraCore/NetworkServices/VTWSToken/VTWSTokenModel.h"

#include <condition_variable>
#include <gtest/gtest.h>

using namespace VantraCore;
using namespace BookingFlowTestSupport;
using Foundation::Date;

namespace {

// Books after being released; answers with an appointment of the given id, or fails.
class BookingService : public FakeAppointmentService {
public:
    // Empty makes the booking throw. It is read after the wait, so the outcome is the one set when
    // the booking is let through, not when it began.
    std::optional<std::string> bookedId = "apt-1";
    std::shared_ptr<FHIR::R4::Appointment>
    createAppointment(const VTBookAppointmentTransaction& record) override {
        std::unique_lock lock(mutex_);
        // Recorded before the wait, so a test can see that a booking is running while its answer
        // is held back. The wait gives up the mutex, which is what lets booked() and open() get in
        // meanwhile.
        booked_.push_back(record);
        released_.wait(lock, [&] { return open_; });
        if (!bookedId)
            throw std::runtime_error("409 Conflict");
        auto appointment = std::make_shared<FHIR::R4::Appointment>();
        appointment->id = *bookedId;
        return appointment;
    }
    // The flag is set under the mutex so that a waiting booking cannot miss the change. It stays
    // set, and later bookings go through without waiting.
    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        released_.notify_all();
    }
    // Returns a copy taken under the lock, as createAppointment may be adding to the list on
    // another thread.
    std::vector<VTBookAppointmentTransaction> booked() const {
        std::lock_guard lock(mutex_);
        return booked_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool open_ = false;
    std::vector<VTBookAppointmentTransaction> booked_;
};

// Takes the place of the surrounding booking flow and keeps what the review screen reports.
// progress keeps the order of the calls, so a whole booking reads {true, false}.
struct RecordingFlow : VTReviewAppointmentDelegate {
    std::vector<std::string> booked;
    std::vector<bool> progress;
    int stepBacks = 0;
    void appointmentBooked(const std::string& id) override { booked.push_back(id); }
    void stepBack() override { ++stepBacks; }
    void bookingInProgress(bool running) override { progress.push_back(running); }
};

// Puts the review screen into the opener's navigation controller with a service that holds
// bookings back until open() is called. The opener comes first because the driver reference is
// bound to its member.
struct ReviewTest : ::testing::Test {
    Opener opener;
    TestSupport::CheckedScreenDriver& driver = opener.driver;
    // A fixed offset of minus five hours has no daylight saving, so 14:30 GMT reads 9:30 AM on any
    // date and any machine.
    Foundation::ScopedTimeZoneOverride zone{*Foundation::TimeZone::fromSecondsFromGMT(-5 * 3600)};
    std::shared_ptr<BookingService> service = std::make_shared<BookingService>();
    std::shared_ptr<RecordingFlow> flow = std::make_shared<RecordingFlow>();
    std::shared_ptr<VTAppointmentReviewViewController> screen;

    // Builds a new transaction on each call, so a test can change one without affecting the next.
    // It carries no note; notes come in through didUpdate.
    VTBookAppointmentTransaction record() const {
        VTBookAppointmentTransaction transaction;
        transaction.reason = VTReasonForVisitModel("49727002", "Cough");
        transaction.slotData = slot();
        transaction.slotData->startDate = Date::fromTimeIntervalSince1970(1741617000); // 10 Mar 2025, 9:30 AM
        return transaction;
    }
    // The screen takes the view model when it is made, so the link back through setView can only
    // follow afterwards. It must be in place before the push brings the screen up.
    void show() {
        auto viewModel = UIKit::make<VTAppointmentReviewViewModel>(service, record());
        screen = UIKit::make<VTAppointmentReviewViewController>(
            viewModel, std::make_shared<VTAppointmentReviewCoordinator>(opener.navigation), flow);
        viewModel->setView(screen);
        opener.navigation->pushViewController(screen, false);
        driver.runLoop();
    }
    // The enum's value is the row number in section 0, so the order of VTCommentsCellType is the
    // order of the rows. The result is null when the row has no cell or one of another class.
    std::shared_ptr<VTAppointmentReviewTableViewCell> row(VTCommentsCellType type) {
        return std::dynamic_pointer_cast<VTAppointmentReviewTableViewCell>(
            screen->tableView()->cellForRow({static_cast<std::int64_t>(type), 0}));
    }
};

TEST(AppointmentReviewTexts, TheDayOfTheMonthTakesItsSuffix) {
    Foundation::ScopedTimeZoneOverride zone(*Foundation::TimeZone::fromSecondsFromGMT(-5 * 3600));
    // 11, 12 and 13 take "th" although they end in 1, 2 and 3, while 21, 22, 23 and 31 go by their
    // last digit again. A rule looking at the last digit alone would fail on the three teens.
    const std::vector<std::pair<int, const char*>> days = {{1, "st"},  {2, "nd"},  {3, "rd"},  {11, "th"},
                                                           {12, "th"}, {13, "th"}, {21, "st"}, {22, "nd"},
                                                           {23, "rd"}, {31, "st"}};
    for (const auto& [day, suffix] : days) {
        // The day is padded to two digits for the input only: day 1 is parsed from
        // "2025-01-01T09:30:00" and must be shown as ", Jan 1st" followed by 9:30 AM on a new
        // line. The weekday before the comma differs by date and is left out of the comparison.
        const auto date = DateCalendar::toDate(
            "2025-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "T09:30:00",
            DateCalendar::DateFormatType::custom("yyyy-MM-dd'T'HH:mm:ss"), std::nullopt);
        ASSERT_TRUE(date);
        const auto text = VTAppointmentReviewViewModel::getDateString(date);
        EXPECT_NE(text.find(", Jan " + std::to_string(day) + suffix + "\n9:30 AM"), std::string::npos)
            << text;
    }
    // A missing date gives an empty text rather than a placeholder or a failure.
    EXPECT_EQ(VTAppointmentReviewViewModel::getDateString(std::nullopt), "");
}

TEST_F(ReviewTest, TheHeaderNamesTheTimeFifteenMinutesOnAndTheRowsTheRecord) {
    // Set before show(), because the reservation text is worked out from the current time: 2:30 PM
    // plus 15 minutes gives 2:45 PM. The appointment's own 9:30 AM plays no part in it.
    driver.clock().set(1741635000); // 10 Mar 2025, 2:30 PM local
    show();
    auto subtitle = std::dynamic_pointer_cast<Typorum::TypographyLabel>(driver.find("reviewDescLabel"));
    ASSERT_TRUE(subtitle);
    EXPECT_EQ(subtitle->text(),
              "Your time is reserved until 2:45 PM. Please complete your booking before then");
    // The header is sized to hold both texts with their spacing.
    auto title = driver.find("reviewTitleLabel");
    ASSERT_TRUE(title);
    // The two labels must sit 16 points apart, and each be at least as tall as its text needs; a
    // header sized too small would squeeze or clip them.
    EXPECT_EQ(subtitle->frame().minY() - title->frame().maxY(), 16);
    EXPECT_GE(subtitle->frame().height(), subtitle->intrinsicContentSize().height);
    EXPECT_GE(title->frame().height(), title->intrinsicContentSize().height);
    // Each label joins the row's title and value with a comma, so these checks cover the record's
    // texts and what VoiceOver reads. The date is 1741617000, a Monday, at minus five hours.
    EXPECT_EQ(row(VTCommentsCellType::reason)->rowIconCarrotView()->accessibilityLabel(),
              "Reason for visit, Cough");
    EXPECT_EQ(row(VTCommentsCellType::dateTime)->rowIconCarrotView()->accessibilityLabel(),
              "Date & time, Monday, Mar 10th\n9:30 AM");
    EXPECT_EQ(row(VTCommentsCellType::notes)->rowIconCarrotView()->accessibilityTraits(),
              UIKit::UIAccessibilityTraits::button);
}

// Holds the booking open in the service, tries the other ways to start or leave it, and only then
// releases it. Whatever got past the guards would show up in the recorded lists.
TEST_F(ReviewTest, OneTapBooksOnceWithTheNoteAndTheFlowWaitsMeanwhile) {
    show();
    screen->didUpdate(std::optional<std::string>("Since Monday"));
    // An empty optional means no change, so the earlier note must still be the one that is booked.
    screen->didUpdate(std::nullopt); // none keeps the note
    driver.runLoop();
    ASSERT_TRUE(driver.tap("scheduleAppointmentButton"));
    EXPECT_FALSE(driver.tap("scheduleAppointmentButton")) << "off while booking";
    // Calls the view model directly, past the disabled button, so a second booking has to be
    // refused there as well. The row's callback on the next line does the same for stepping back.
    screen->viewModel()->bookAppointment();
    row(VTCommentsCellType::dateTime)->rowButtonActionCallback();
    // One recorded transaction means that the service has been reached and is now waiting, so the
    // progress and step-back checks see the state during the booking.
    ASSERT_TRUE(eventually([&] { return service->booked().size() == 1; }));
    EXPECT_EQ(flow->progress, std::vector<bool>{true});
    EXPECT_EQ(flow->stepBacks, 0) << "EDIT waits for the booking";
    service->open();
    ASSERT_TRUE(eventually([&] { return flow->booked.size() == 1; }));
    EXPECT_EQ(flow->booked[0], "apt-1");
    EXPECT_EQ(flow->progress, (std::vector<bool>{true, false}));
    // Gives a second booking or report the chance to appear before the count is checked again.
    driver.runLoop();
    EXPECT_EQ(service->booked().size(), 1u);
    EXPECT_EQ(service->booked()[0].appointmentNotes, "Since Monday");
    EXPECT_EQ(service->booked()[0].reason->code, "49727002");
}

TEST_F(ReviewTest, AFailedBookingShowsTheGenericAlertAndCanBeTriedAgain) {
    service->bookedId.reset();
    // Opened beforehand, so the booking fails at once instead of waiting; with no id set, the
    // service throws.
    service->open();
    show();
    ASSERT_TRUE(driver.tap("scheduleAppointmentButton"));
    ASSERT_TRUE(eventually([&] { return driver.visibleAlert() != nullptr; }));
    EXPECT_EQ(driver.visibleAlert()->message(), "Something went wrong. Please try again.");
    EXPECT_TRUE(flow->booked.empty());
    // The alert has to go before the button underneath can be used. The second tap succeeding
    // shows that the failure turned the controls back on.
    ASSERT_TRUE(driver.tapAlertAction("Ok"));
    service->bookedId = "apt-2";
    ASSERT_TRUE(driver.tap("scheduleAppointmentButton"));
    ASSERT_TRUE(eventually([&] { return flow->booked.size() == 1; }));
    EXPECT_EQ(flow->booked[0], "apt-2");
}

// The state must outlive the cell: a new note reloads the table, and the switch shown afterwards
// has to be set again from what the screen remembers.
TEST_F(ReviewTest, TheMedicalRecordsSwitchKeepsItsStateAndVoiceOverReadsIt) {
    show();
    auto toggle = std::dynamic_pointer_cast<UIKit::UISwitch>(driver.find("toggleSwitch"));
    ASSERT_TRUE(toggle);
    auto label = driver.find("requestTitleLabel");
    // The comparison is exact, including the two spaces before "is"; the last word follows the
    // switch.
    EXPECT_EQ(label->accessibilityLabel(), "Send my medical records to this provider  is Off");
    ASSERT_TRUE(driver.tap(toggle));
    EXPECT_TRUE(screen->sendMyMedicalRecords());
    EXPECT_EQ(label->accessibilityLabel(), "Send my medical records to this provider  is On");
    screen->didUpdate(std::optional<std::string>("A note"));
    driver.runLoop();
    // Looked up again, because after a reload the switch on display need not be the object found
    // before.
    auto reloaded = std::dynamic_pointer_cast<UIKit::UISwitch>(driver.find("toggleSwitch"));
    ASSERT_TRUE(reloaded);
    EXPECT_TRUE(reloaded->isOn()) << "a reload keeps the switch";
    EXPECT_EQ(driver.find("requestTitleLabel")->accessibilityLabel(),
              "Send my medical records to this provider  is On");
}

TEST_F(ReviewTest, TheNotesRowOpensTheEditorOverTheFlowAndEditStepsBack) {
    // Two navigation controllers keep the routes apart: the review screen is pushed on the
    // opener's, and the note editor must appear on the parent's, over the whole flow.
    auto parent = UIKit::make<UIKit::UINavigationController>(UIKit::make<UIKit::UIViewController>());
    auto coordinator = std::make_shared<VTAppointmentReviewCoordinator>(opener.navigation);
    coordinator->start(std::any(VTAppointmentReviewInput(record(), flow, parent)));
    driver.finishAnimations();
    screen =
        std::dynamic_pointer_cast<VTAppointmentReviewViewController>(opener.navigation->topViewController());
    ASSERT_TRUE(screen);
    // Calls the table's selection handler directly with the notes row, so the check does not
    // depend on where that row lies on the screen.
    screen->didSelectRowAt(*screen->tableView(), {static_cast<std::int64_t>(VTCommentsCellType::notes), 0});
    auto editor = std::dynamic_pointer_cast<VTCommentsViewController>(parent->topViewController());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->title(), "Appointment Note");
    EXPECT_EQ(editor->viewModel()->placeHolderText(), "Add a note for your care team");
    EXPECT_TRUE(driver.tap(row(VTCommentsCellType::dateTime)->rowIconCarrotView()->getRowButtonSource()));
    EXPECT_EQ(flow->stepBacks, 1);
    // The input arrives as std::any, and a value of a type other than VTAppointmentReviewInput is
    // ignored. The stack keeps its two controllers, with the review screen on top.
    coordinator->start(std::any(42));
    driver.finishAnimations();
    EXPECT_EQ(opener.navigation->viewControllers().size(), 2u);
}

// The review screen booking through the app's service and network manager, at a local server
// standing in for the backend.
struct ReviewBookingRequestTest : NetworkTestSupport::NetworkTest {
    Opener opener;
    std::shared_ptr<RecordingFlow> flow = std::make_shared<RecordingFlow>();

    ReviewBookingRequestTest() {
        // The backend alone at this server: its "fhir/" paths must not read as the FHIR server's.
        const nlohmann::json values = {{"epicBaseURL", "http://127.0.0.9/ehr/"},
                                       {"hapiBaseURL", "http://127.0.0.9/fhir/"},
                                       {"vtwsBaseURL", server.baseURL() + "/"},
                                       {"vtwsTenantId", "tenant-1"},
                                       {"vtwsClientUserName", "user-1"},
                                       {"vtwsClientPassword", "pass-1"},
                                       {"epicClientId", "epic-1"},
                                       {"redirectUrl", "http://127.0.0.9"},
                                       {"googleMapsBaseUrl", "http://127.0.0.9"},
                                       {"googleAPIKey", "key-1"}};
        const auto file = folder.path() / "Backend.json";
        // The same values go under each environment name, so the test does not depend on which one
        // the settings choose.
        CoreTestSupport::writeFile(
            file, nlohmann::json{{"prod", values}, {"dev", values}, {"stage", values}}.dump());
        EnvironmentSettings::setShared(
            std::make_shared<const EnvironmentSettings>(EnvironmentSettings::load({file})));
        VTNetworkManager::shared()->setInterceptor(
            std::make_shared<NetworkTestSupport::ClosingTokenInterceptor>());
        // A token already in the keychain spares the sign-in request. The test relies on it when
        // it expects one request per booking and this token in the Authorization header.
        VTKeychainWrapper::current()->storeDataInKeychain(VTWSTokenModel("vt-1", "Bearer", 3600));
        // The answer's id, apt-9, is nowhere in the request, so finding it in the flow proves that
        // it was read from the response.
        server.answer(
            "POST", "/fhir/appointments",
            TestSupport::TestResponse::text(201,
                                            R"({"resourceType":"Appointment","id":"apt-9","status":"booked",)"
                                            R"("participant":[{"status":"accepted"}]})",
                                            "application/fhir+json"));
    }

    // A slot as the slot search gives it: its proposed appointment, kept whole.
    static nlohmann::json proposed() {
        return nlohmann::json::parse(R"({
            "resourceType": "Appointment", "id": "proposed-slot-7", "status": "proposed",
            "serviceType": [{"coding": [{"system": "urn:vantra:visit-type", "code": "95014",
                                         "display": "Office Visit"}]}],
            "appointmentType": {"coding": [{"system": "urn:vantra:visit-type", "code": "95014",
                                            "display": "Office Visit"}], "text": "Office Visit"},
            "start": "2026-12-16T14:00:00Z", "end": "2026-12-16T14:30:00Z",
            "slot": [{"reference": "#slot-7"}],
            "contained": [{"resourceType": "Slot", "id": "slot-7", "schedule": {"reference": "Schedule/sch-01a"},
                           "status": "free", "start": "2026-12-16T14:00:00Z", "end": "2026-12-16T14:30:00Z"}],
            "participant": [
                {"actor": {"reference": "Patient/pat-1001", "display": "Jordan Lee"}, "status": "needs-action"},
                {"actor": {"reference": "Practitioner/pr-01", "display": "Dr. Anna Berg"}, "status": "accepted"},
                {"actor": {"reference": "Location/loc-02", "display": "Beacon Hill"}, "status": "accepted"}]})");
    }

    // Runs one complete booking and leaves the stack as it was, so it can be called in a loop. It
    // returns void because ASSERT macros need that; a failed one ends this function only, and the
    // caller carries on.
    void book(const std::optional<std::string>& note) {
        VTBookAppointmentTransaction record;
        record.patientID = "pat-1001";
        record.reason = VTReasonForVisitModel("49727002", "Cough");
        record.appointmentVisitType = VTAppointmentTypeModel("95014", "Office Visit");
        record.slotData = slot();
        record.slotData->slotId = "slot-7";
        // The whole JSON resource travels in the slot, beside the separate fields. The body sent
        // is expected to be built from it.
        record.slotData->appointmentResource = proposed();
        auto service = std::make_shared<VTAppointmentService>(VTNetworkManager::shared(),
                                                              std::make_shared<VTWSServiceManager>());
        auto viewModel = UIKit::make<VTAppointmentReviewViewModel>(service, record);
        auto screen = UIKit::make<VTAppointmentReviewViewController>(
            viewModel, std::make_shared<VTAppointmentReviewCoordinator>(opener.navigation), flow);
        viewModel->setView(screen);
        opener.navigation->pushViewController(screen, false);
        opener.driver.runLoop();
        // No note means didUpdate is not called at all, unlike an empty note, which is passed on
        // as an empty string.
        if (note)
            screen->didUpdate(note);
        opener.driver.runLoop();
        // The flow is shared between calls and its list grows, so the wait is for one more entry
        // than before, not for a fixed number.
        const auto booked = flow->booked.size();
        ASSERT_TRUE(opener.driver.tap("scheduleAppointmentButton"));
        ASSERT_TRUE(eventually([&] { return flow->booked.size() == booked + 1; }));
        EXPECT_EQ(flow->booked.back(), "apt-9");
        // Removes this screen, so the next call finds only its own button under the same
        // identifier.
        opener.navigation->popViewController(false);
        opener.driver.runLoop();
    }
};

TEST_F(ReviewBookingRequestTest, TheBookingSendsTheSlotsAppointmentWithReasonAndTheNoteOnlyWhenWritten) {
    // The proposed appointment goes back whole (slot, patient, practitioner, location, visit
    // type), the reason replaces its service type as one coding object, and the note is its comment.
    auto expected = proposed();
    // coding is a single object here, whereas the proposed appointment has an array in that place.
    // The backend's form is matched literally, so wrapping it in an array would fail the
    // comparison.
    expected["serviceType"] =
        nlohmann::json::parse(R"([{"coding": {"code": "49727002", "display": "Cough"}}])");
    struct Case {
        std::optional<std::string> note;
        std::optional<std::string> comment;
    };
    // The third case separates empty from missing: a note of "" sends an empty comment, while no
    // note leaves the key out of the body.
    const std::vector<Case> cases = {
        {"Since Monday", "Since Monday"}, {std::nullopt, std::nullopt}, {"", ""}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        book(cases[i].note);
        const auto requests = server.requests();
        // The server keeps the requests of earlier rounds, so round 0 expects 1 and round 2
        // expects 3, and the last one belongs to the current booking. A token request would raise
        // the count.
        ASSERT_EQ(requests.size(), i + 1) << "one request per booking, no token fetch";
        const auto& request = requests.back();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/fhir/appointments");
        EXPECT_EQ(request.query, "");
        EXPECT_EQ(request.header("Content-Type"), "application/json");
        EXPECT_EQ(request.header("Accept"), "application/fhir+json");
        EXPECT_EQ(request.header("Authorization"), "Bearer vt-1");
        auto body = expected;
        if (cases[i].comment)
            body["comment"] = *cases[i].comment;
        // Compared as parsed JSON, so key order and spacing do not matter. Parsing is told not to
        // throw: a malformed body becomes a discarded value, which fails the comparison instead of
        // ending the test with an exception.
        EXPECT_EQ(nlohmann::json::parse(request.body, nullptr, false), body);
    }
}

TEST(AppointmentSuccess, TheDetailsButtonOpensTheNewAppointmentOnce) {
    Opener opener;
    RecordingRoutes routes;
    ShellTestSupport::ScopedCreators creators(routes.table());
    auto coordinator = std::make_shared<VTAppointmentSuccessCoordinator>(opener.navigation);
    // A bare id is not the coordinator's input type, so nothing may be presented even though the
    // string looks usable.
    coordinator->start(std::any(std::string("apt-1")));
    EXPECT_FALSE(opener.navigation->presentedViewController()) << "only its own input presents it";
    coordinator->start(std::any(VTAppointmentSuccessCoordinatorInput("Upcoming", "apt-7")));
    // The caller lets go of the coordinator before the button is tapped, so the route must still
    // work without this reference.
    coordinator.reset();
    opener.driver.finishAnimations();
    ASSERT_TRUE(opener.driver.find("scheduledLabel"));
    ASSERT_TRUE(opener.driver.tap("detailsButton"));
    // The result is ignored because the second tap may or may not find an active button. What
    // counts is that the route was taken once.
    opener.driver.tap("detailsButton");
    opener.driver.finishAnimations();
    ASSERT_EQ(routes.count("appointmentDetails"), 1u);
    const auto* input = routes.last<VTAppointmentDetailsCoordinatorInput>("appointmentDetails");
    ASSERT_TRUE(input);
    EXPECT_EQ(input->appointmentStatus, "Upcoming");
    EXPECT_EQ(input->appointmentID, "apt-7");
    EXPECT_EQ(input->entryPoint, AppointmentDetailsEntry::appointmentSuccess);
}

// The root coordinator, counting the returns to the tab's first screen.
struct CountingAppCoordinator : VTAppCoordinator {
    using VTAppCoordinator::VTAppCoordinator;
    int pops = 0;
    // Counts first and then runs the real return, so the navigation still happens and only the
    // number of calls is added.
    void popToRootViewController() override {
        ++pops;
        VTAppCoordinator::popToRootViewController();
    }
};

TEST(AppointmentSuccess, DoneReturnsToTheTabsFirstScreenOnceForADoubleTap) {
    Opener opener;
    auto app = std::make_shared<CountingAppCoordinator>(
        opener.driver.window(), std::make_shared<ShellTestSupport::FakeSignInClient>());
    // The done button reaches the app coordinator through the hub, so it must be registered before
    // the confirmation is used.
    opener.hub.hub->setAppCoordinator(app);
    auto coordinator = std::make_shared<VTAppointmentSuccessCoordinator>(opener.navigation);
    coordinator->start(std::any(VTAppointmentSuccessCoordinatorInput("Upcoming", "apt-7")));
    coordinator.reset();
    opener.driver.finishAnimations();
    ASSERT_TRUE(opener.driver.tap("doneButton"));
    opener.driver.tap("doneButton");
    opener.driver.finishAnimations();
    EXPECT_EQ(app->pops, 1);
    // Unregisters the coordinator while the opener and its hub still exist, so the hub does not
    // keep this test's coordinator set during teardown.
    opener.hub.hub->setAppCoordinator(nullptr);
}

} // namespace
