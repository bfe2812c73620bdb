// The booking flow's container driven through its screens: forward and back through the steps
// with the bar's progress and close button, the record handed on by copy, reports from steps
// that are not current ignored, the routes to the schedule, review and confirmation, and
// everything freed once the flow closes.

#include "AppTestSupport/BookingFlowTestSupport.h"

#include "UIKit/UITableView.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentLocation/VTAppointmentLocationViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentLocation/VTAppointmentLocationViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewInput.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleAppointmentInput.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSuccess/VTAppointmentSuccessCoordinatorInput.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentType/VTAppointmentTypeViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentType/VTAppointmentTypeViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentInput.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentParentCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentParentViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentParentViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ReasonForVisit/VTReasonForVisitViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ReasonForVisit/VTReasonForVisitViewModel.h"
#include "VantraCore/Modules/Common/NavigationBar/VTNavigationBar.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using namespace BookingFlowTestSupport;
using Step = VTBookAppointmentStep;

namespace {

// Each test gets a fresh navigation opener, a recorder for the routes to the later screens, and a
// scoped creators table built from that recorder. The member order matters: `creators` is
// initialised from `routes.table()` and `driver` refers into `opener`, so both must be declared
// after what they use. The helpers look the flow up again on each call instead of keeping it, so
// that the fixture holds no strong reference that could keep a closed flow alive.
struct BookingFlowTest : ::testing::Test {
    Opener opener;
    RecordingRoutes routes;
    ShellTestSupport::ScopedCreators creators{routes.table()};
    TestSupport::CheckedScreenDriver& driver = opener.driver;
    // The names are given in lower case, while the tests tap "North Clinic", so the taps also rely
    // on the screen capitalising the title. Only the north clinic is marked active.
    std::shared_ptr<VTLocationModel> north = location("north clinic", "active");
    std::shared_ptr<VTLocationModel> south = location("south clinic", "inactive");

    // Returns a new record each time, with a patient and the locations but no reason, visit type,
    // location or slot. What a test later finds in those fields was therefore put there by the
    // flow.
    VTBookAppointmentTransaction record() const {
        VTBookAppointmentTransaction transaction;
        transaction.patientID = "pat-1";
        transaction.locationList = std::vector{south, north};
        return transaction;
    }

    // The coordinator is put under the leak watch before it starts. The local pointer is the
    // helper's only hold on it and ends on return, so something in the presented flow has to own
    // the coordinator from then on.
    void open(const std::function<void(VTBookAppointmentParentCoordinator&)>& start) {
        auto coordinator = std::make_shared<VTBookAppointmentParentCoordinator>(opener.navigation);
        driver.leaks().watch(coordinator);
        start(*coordinator);
        driver.finishAnimations();
    }
    void open() {
        open([&](auto& coordinator) { coordinator.start(std::any(VTBookAppointmentInput(record()))); });
    }

    // The opener presents a navigation controller, and the container is the top of that. The
    // result is null when nothing is presented or when either controller has another type, which
    // lets a test assert that the flow is open.
    std::shared_ptr<VTBookAppointmentParentViewController> container() const {
        auto wrapping = std::dynamic_pointer_cast<UIKit::UINavigationController>(
            opener.navigation->presentedViewController());
        return wrapping ? std::dynamic_pointer_cast<VTBookAppointmentParentViewController>(
                              wrapping->topViewController())
                        : nullptr;
    }
    // Dereferences the container and its coordinator without a check, so it may be called only
    // while the flow is open. The same holds for `top()`, `progress()` and `expectAt()`.
    UIKit::UINavigationController& steps() const {
        return *container()->coordinator()->childNavigationController();
    }
    // The cast gives null when another kind of screen is on top, so `EXPECT_TRUE(top<Screen>())`
    // is a check of which step shows.
    template <class Screen> std::shared_ptr<Screen> top() const {
        return std::dynamic_pointer_cast<Screen>(steps().topViewController());
    }
    float progress() const { return container()->navigationBar()->progressRatio(); }
    // Finding the button is not enough, since a view can be in the tree and hidden; it counts as
    // shown only when it is visible as well.
    bool cancelShown() const {
        auto button = driver.find("cancelButton");
        return button && driver.isVisible(*button);
    }
    // Waits for the row to show (the lists load off the main thread), then taps it.
    void tapRow(const std::string& text) {
        ASSERT_TRUE(driver.waitFor([&] { return driver.findText(text) != nullptr; })) << driver.dumpTree();
        ASSERT_TRUE(driver.tapText(text));
        driver.finishAnimations();
    }
    void back() {
        ASSERT_TRUE(driver.tap("backButton"));
        driver.finishAnimations();
    }
    // A failed ASSERT inside a helper returns from that helper only. The test goes on, so the
    // closing check of the current step is what names the place where the walk went wrong.
    void toSchedule() {
        tapRow("Cough");
        tapRow("Office Visit");
        tapRow("North Clinic");
        ASSERT_EQ(container()->viewModel()->currentStep(), Step::scheduleAppointment);
    }
    // Reads the latest input recorded for the schedule route. The route must have been taken
    // first: `last` gives a pointer that is dereferenced here unchecked.
    const VTScheduleAppointmentInput& schedule() const {
        return *routes.last<VTScheduleAppointmentInput>("scheduleAppointment");
    }
    void toReview() {
        toSchedule();
        // Stands in for the schedule screen: the recorded record is copied, a slot is added to the
        // copy, and the copy is reported through the delegate. The delegate is held weakly, hence
        // the `lock()`.
        auto chosen = schedule().transaction;
        chosen.slotData = slot();
        schedule().delegate.lock()->selectedSchedule(chosen);
        driver.finishAnimations();
        ASSERT_EQ(container()->viewModel()->currentStep(), Step::reviewAppointment);
    }
    const VTAppointmentReviewInput& review() const {
        return *routes.last<VTAppointmentReviewInput>("appointmentReview");
    }
    // Checks all that has to agree at one step. Index 2, for example, expects a ratio of 3/6, a
    // visible close button and three controllers on the inner stack; index 0 is the one step
    // without a close button.
    void expectAt(std::size_t index) const {
        SCOPED_TRACE("step " + std::to_string(index));
        EXPECT_EQ(container()->viewModel()->selectedIndex(), index);
        EXPECT_FLOAT_EQ(progress(), static_cast<float>(index + 1) / 6);
        EXPECT_EQ(cancelShown(), index != 0);
        // The stack stops growing at five, because the confirmation is presented over the steps
        // and not pushed as a sixth controller.
        EXPECT_EQ(steps().viewControllers().size(), std::min<std::size_t>(index + 1, 5));
        EXPECT_EQ(container()->navigationBar()->navTitle(), "Schedule Appointment");
    }
};

TEST_F(BookingFlowTest, EachChoiceMovesOneStepOnWithTheRecordAndTheBarFollows) {
    open();
    ASSERT_TRUE(container());
    EXPECT_EQ(container()->modalPresentationStyle(), UIKit::UIModalPresentationStyle::overFullScreen);
    EXPECT_TRUE(top<VTReasonForVisitViewController>());
    expectAt(0);

    tapRow("Cough");
    EXPECT_TRUE(top<VTAppointmentTypeViewController>());
    EXPECT_EQ(container()->viewModel()->transaction()->reason->display, "Cough");
    expectAt(1);

    tapRow("Office Visit");
    EXPECT_TRUE(top<VTAppointmentLocationViewController>());
    EXPECT_EQ(container()->viewModel()->transaction()->appointmentVisitType->code, "95014");
    expectAt(2);

    tapRow("North Clinic");
    ASSERT_EQ(routes.count("scheduleAppointment"), 1u);
    // Compares pointers: the record is copied from step to step, but the location in it must still
    // be the very object from the opening list.
    EXPECT_EQ(schedule().transaction.selectedLocationData, north);
    EXPECT_EQ(schedule().transaction.reason->code, "49727002");
    EXPECT_EQ(schedule().transaction.patientID, "pat-1");
    expectAt(3);

    auto chosen = schedule().transaction;
    chosen.slotData = slot();
    schedule().delegate.lock()->selectedSchedule(chosen);
    driver.finishAnimations();
    ASSERT_EQ(routes.count("appointmentReview"), 1u);
    EXPECT_EQ(review().transaction.slotData, chosen.slotData);
    // The notes editor opens on the controller around the whole flow, over its bar.
    EXPECT_EQ(review().navigationController.lock(), container()->navigationController());
    expectAt(4);

    review().delegate.lock()->appointmentBooked("apt-1");
    driver.finishAnimations();
    const auto* success = routes.last<VTAppointmentSuccessCoordinatorInput>("appointmentSuccess");
    ASSERT_TRUE(success);
    EXPECT_EQ(success->status, "Upcoming");
    EXPECT_EQ(success->appointmentId, "apt-1");
    EXPECT_FLOAT_EQ(progress(), 1);
    // The confirmation is presented by the inner navigation controller. `expectAt` is not used for
    // this last step; the full bar and the presented controller are checked directly.
    EXPECT_EQ(steps().presentedViewController(), driver.visibleController());
}

TEST_F(BookingFlowTest, BackPopsOneStepAndOnTheFirstStepClosesTheFlow) {
    open();
    toReview();
    // The review reports through the container's delegate here and not through the bar, so this
    // covers the other way back. The container moves from index 4 to 3.
    review().delegate.lock()->stepBack();
    driver.finishAnimations();
    expectAt(3);
    // The review is gone: a late stepBack from it changes nothing.
    review().delegate.lock()->stepBack();
    driver.finishAnimations();
    expectAt(3);

    for (std::size_t index : {2u, 1u, 0u}) {
        back();
        expectAt(index);
    }
    // Going back to the first step keeps the reason chosen there, although the later steps have
    // been popped.
    EXPECT_EQ(container()->viewModel()->transaction()->reason->display, "Cough");
    // With no step left to pop, the container itself goes away, so from here only the opener can
    // be asked; `container()` would be null.
    back();
    EXPECT_FALSE(opener.navigation->presentedViewController());
}

TEST_F(BookingFlowTest, ReportsFromAStepThatIsNotCurrentAreIgnored) {
    open();
    // The rows are selected by calling the screen directly below, so the list has to be loaded
    // first; `tapRow` would have waited by itself.
    ASSERT_TRUE(driver.waitFor([&] { return driver.findText("Cough") != nullptr; }));
    auto reasons = top<VTReasonForVisitViewController>();
    // A double tap: the second tap lands while the next step is being pushed.
    reasons->didSelectRowAt(*reasons->tableView(), {1, 0});
    reasons->didSelectRowAt(*reasons->tableView(), {2, 0});
    driver.finishAnimations();
    expectAt(1);
    // Row 1 was selected first, so its reason must be the one kept. Row 2 came while the flow had
    // already left the step and must neither replace the reason nor move the flow on again.
    EXPECT_EQ(container()->viewModel()->transaction()->reason->code,
              reasons->viewModel()->reasonForVisitList()[1].code);

    // A stale report of the first step, straight from its delegate interface.
    container()->selectedReason(reasons->viewModel()->transaction());
    // A report from a step ahead of the current one: the flow stands at the visit type, index 1,
    // while this belongs to the location step, index 2.
    container()->selectedAppointmentLocation(record());
    driver.finishAnimations();
    expectAt(1);

    tapRow("Office Visit");
    tapRow("North Clinic");
    // Here the step is the current one but its report is incomplete: the record carries no slot,
    // so the flow must not go on to the review.
    auto noSlot = schedule().transaction;
    schedule().delegate.lock()->selectedSchedule(noSlot);
    // Both calls belong to the review step, while the flow still stands at the schedule. Neither
    // may store the id or move the index.
    container()->appointmentBooked("apt-early");
    container()->stepBack();
    driver.finishAnimations();
    expectAt(3);
    EXPECT_EQ(routes.count("appointmentReview"), 0u);
    EXPECT_FALSE(container()->viewModel()->appointmentId());
}

TEST_F(BookingFlowTest, ChoosingAgainAfterGoingBackDropsWhatLaterStepsHadChosen) {
    open();
    toSchedule();
    // Two steps back lead from the schedule, index 3, to the visit type, index 1. The record still
    // held a location at the schedule, and choosing the visit type again has to clear it.
    back();
    back();
    tapRow("Office Visit");
    auto locations = top<VTAppointmentLocationViewController>();
    ASSERT_TRUE(locations);
    const auto& handed = locations->viewModel()->transaction();
    EXPECT_EQ(handed.reason->display, "Cough");
    EXPECT_EQ(handed.appointmentVisitType->display, "Office Visit");
    EXPECT_FALSE(handed.selectedLocationData);
    EXPECT_FALSE(container()->viewModel()->transaction()->selectedLocationData);
    EXPECT_FALSE(handed.appointmentInfo);
    expectAt(2);
}

TEST_F(BookingFlowTest, WithoutAnInputTheFlowOpensOnTheFirstStepWithAnEmptyRecord) {
    // Three ways to start without a usable input: no argument, an `any` holding an int, and an
    // empty `any`.
    const std::vector<std::pair<std::string, std::function<void(VTBookAppointmentParentCoordinator&)>>>
        starts = {
            {"start()", [](auto& coordinator) { coordinator.start(); }},
            {"other data", [](auto& coordinator) { coordinator.start(std::any(42)); }},
            {"no data", [](auto& coordinator) { coordinator.start(std::any()); }},
        };
    for (const auto& [name, start] : starts) {
        SCOPED_TRACE(name);
        open(start);
        ASSERT_TRUE(container());
        auto reasons = top<VTReasonForVisitViewController>();
        ASSERT_TRUE(reasons);
        const auto& handed = reasons->viewModel()->transaction();
        // One check covers four fields: the expression is false only when none of them is set. The
        // screen gets an empty record, while the container's own transaction stays unset.
        EXPECT_FALSE(handed.patientID || handed.reason || handed.locationList || handed.practitionerData);
        EXPECT_FALSE(container()->viewModel()->transaction());
        expectAt(0);
        // Back on the first step closes the flow, so the next round opens on a navigation
        // controller that presents nothing.
        back();
        ASSERT_FALSE(opener.navigation->presentedViewController());
    }
}

TEST_F(BookingFlowTest, CancelClosesTheFlowAndFreesEveryScreenModelAndCoordinator) {
    open();
    // `weak_ptr<void>` can watch objects of any type. Each push takes a temporary strong pointer
    // that ends with its statement; a named `shared_ptr` to a screen here would keep it alive and
    // fail the test.
    std::vector<std::weak_ptr<void>> parts;
    ASSERT_TRUE(driver.waitFor([&] { return driver.findText("Cough") != nullptr; }));
    parts.push_back(top<VTReasonForVisitViewController>());
    parts.push_back(top<VTReasonForVisitViewController>()->viewModel());
    tapRow("Cough");
    parts.push_back(top<VTAppointmentTypeViewController>());
    parts.push_back(top<VTAppointmentTypeViewController>()->viewModel());
    tapRow("Office Visit");
    parts.push_back(top<VTAppointmentLocationViewController>());
    parts.push_back(top<VTAppointmentLocationViewController>()->viewModel());
    tapRow("North Clinic");
    parts.push_back(container());
    parts.push_back(container()->viewModel());
    parts.push_back(container()->coordinator());
    parts.push_back(container()->navigationController());
    parts.push_back(container()->coordinator()->childNavigationController());

    ASSERT_TRUE(driver.tap("cancelButton"));
    driver.finishAnimations();
    driver.runLoop();
    EXPECT_FALSE(opener.navigation->presentedViewController());
    routes.starts.clear(); // the recorded inputs hold the flow's screen weakly, but let go anyway
    // The index tells which object survived: 0 to 5 are the three screens, each followed by its
    // view model, then come the container, its view model, its coordinator, the outer navigation
    // controller and the inner one.
    for (std::size_t i = 0; i < parts.size(); ++i)
        EXPECT_TRUE(parts[i].expired()) << "part " << i;
}

TEST(BookAppointmentParentViewModel, ProgressAndCloseButtonByStepAndTheEndsOfTheFlow) {
    VTBookAppointmentParentViewModel model;
    std::vector<std::pair<float, bool>> seen;
    // Values are read before each step forward. The sixth reading is the full bar at the last
    // step, and the seventh shows that completing the last step moves nothing.
    for (int i = 0; i < 7; ++i) {
        seen.emplace_back(model.progressRatio(), model.isRightButtonHidden());
        model.stepCompleted();
    }
    const std::vector<std::pair<float, bool>> expected = {
        {1.f / 6, true},  {2.f / 6, false}, {3.f / 6, false}, {4.f / 6, false},
        {5.f / 6, false}, {1.f, false},     {1.f, false}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(model.currentStep(), Step::appointmentSuccess);
    // Five calls lead from the last index, 5, to 0; the other two must leave it at 0 and not wrap
    // the index round.
    for (int i = 0; i < 7; ++i)
        model.didPressBack();
    EXPECT_EQ(model.selectedIndex(), 0u);
    EXPECT_EQ(model.currentStep(), Step::selectReasons);

    VTBookAppointmentParentViewModel atReview(Step::reviewAppointment);
    atReview.appintmentCreated("apt-9");
    EXPECT_EQ(atReview.currentStep(), Step::appointmentSuccess);
    EXPECT_EQ(atReview.appointmentId(), "apt-9");
}

// The flow is never started here; the coordinator is asked directly, with no id, and must not take
// the route.
TEST_F(BookingFlowTest, NoConfirmationWithoutAnAppointmentId) {
    auto coordinator = std::make_shared<VTBookAppointmentParentCoordinator>(opener.navigation);
    coordinator->navigateToBookAppointmentSuccessController(std::nullopt);
    EXPECT_EQ(routes.count("appointmentSuccess"), 0u);
}

} // namespace
