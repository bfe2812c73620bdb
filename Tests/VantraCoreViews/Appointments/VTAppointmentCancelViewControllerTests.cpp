// The cancellation form and its request against a scriptable service: the form's sections and
// headers, the request body (a valid R4 Appointment), refusal of a body for another resource,
// one request at a time, failure and success, the notes editor's route, and the confirmation's
// OK returning to the tab.

#include "AppTestSupport/AppointmentsTestSupport.h"

#include "FHIR/JSONDecoder.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIControl.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UINavigationController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsModel.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/AppointmentCancelSuccess/VTAppointmentCancelSuccessViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/VTAppointmentCancelCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/VTAppointmentCancelViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/VTAppointmentCancelViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/Views/VTAppointmentCancelHeaderViewData.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using namespace AppointmentsTest;
using LoginTestSupport::eventually;

namespace {

// The base for the request bodies tested here. Its old cancelationReason text lets the body test
// show that a new reason replaces the old one and is not merged into it. The participant has to
// stay: without one the body is refused as not a valid appointment.
const nlohmann::json storedAppointment = {
    {"resourceType", "Appointment"},
    {"id", "apt-1"},
    {"status", "booked"},
    {"cancelationReason", {{"text", "old"}}},
    {"participant",
     nlohmann::json::array({{{"status", "accepted"}, {"actor", {{"reference", "Patient/pat-1001"}}}}})},
    {"start", "2026-12-16T18:30:00Z"},
};

// The notes editor as its row makes it: records the model it was started with.
struct RecordingComments : VTNavigationCoordinator {
    using VTNavigationCoordinator::start;
    // The using line above keeps the inherited start overloads visible, which this override would
    // otherwise hide. The pointer form of any_cast gives null for data of another type, so such a
    // start leaves no record and the test's count check fails.
    void start(const std::any& data) override {
        if (const auto* model = std::any_cast<VTCommentsModel>(&data))
            started.push_back(*model);
    }
    // Static because the creator makes the instance out of the test's reach. The list outlives a
    // test, so the fixture clears it both before and after.
    static inline std::vector<VTCommentsModel> started;
};

// Builds the form on a fake service and a navigation stack. Members are destroyed in reverse
// order, so the fixture's references to the screen, coordinator and view model go before the
// driver that watches them, and the network hub, declared first, goes last.
struct AppointmentCancelTest : ::testing::Test {
    AppointmentCancelTest() {
        // This order is the row order the tests rely on: row 0 is pat-fb, row 1 is pat-cpp and row
        // 2 is pat-lt.
        appointments->reasons = {{"pat-fb", "I'm feeling better"},
                                 {"pat-cpp", "I need to reschedule"},
                                 {"pat-lt", "I don't have transportation"}};
        RecordingComments::started.clear();
    }
    // The recorded models hold the screen and its stack: they go with the test.
    ~AppointmentCancelTest() override { RecordingComments::started.clear(); }

    // Resource and id come separately so that a test can pair an id with a resource that is not
    // its own. A second call in one test pushes another form on the same stack and points the
    // fixture at it. ASSERT_TRUE needs the void return type, and its failure leaves just this
    // function.
    void open(nlohmann::json resource = storedAppointment, std::string id = "apt-1") {
        viewModel =
            UIKit::make<VTAppointmentCancelViewModel>(appointments, std::move(id), std::move(resource));
        coordinator = std::make_shared<VTAppointmentCancelCoordinator>(navigation);
        screen = UIKit::make<VTAppointmentCancelViewController>(viewModel, coordinator);
        driver.leaks().watch(viewModel);
        driver.leaks().watch(coordinator);
        // The view model gets its screen before the push, so the two are already joined when the
        // view comes up.
        viewModel->setView(screen);
        navigation->pushViewController(screen, false);
        driver.finishAnimations();
        // The form may not be ready at once, so the run loop turns until both sections exist: 0
        // for the reason, 1 for the comments.
        ASSERT_TRUE(eventually([&] {
            driver.runLoop();
            return viewModel->numberOfSections() == 2;
        }));
    }
    // Section 0 gives the chosen reason, section 1 the comment. No value means nothing is set,
    // which the tests keep apart from an empty text.
    std::optional<std::string> subtitle(std::int64_t section) {
        return viewModel->dataForHeaderIn(section)->subtitle();
    }

    ScopedNetworkHub net;
    std::shared_ptr<FakeAppointmentService> appointments = std::make_shared<FakeAppointmentService>();
    std::shared_ptr<UIKit::UIViewController> details = UIKit::make<UIKit::UIViewController>();
    std::shared_ptr<UIKit::UINavigationController> navigation =
        UIKit::make<UIKit::UINavigationController>(details);
    // Takes navigation in its initialiser, so it must stay declared after that member.
    TestSupport::CheckedScreenDriver driver{navigation};
    std::shared_ptr<VTAppointmentCancelViewModel> viewModel;
    std::shared_ptr<VTAppointmentCancelCoordinator> coordinator;
    std::shared_ptr<VTAppointmentCancelViewController> screen;
};

TEST_F(AppointmentCancelTest, TheReasonSectionOpensChoosesAndClosesAndTheCommentShowsUnderItsHeader) {
    open();
    // The section is there from the start but closed, which shows as zero rows; a tap on its
    // header brings the three reasons.
    EXPECT_EQ(viewModel->numberOfRowsInSections(0), 0);
    ASSERT_TRUE(driver.tap("titleLabel-Reason"));
    driver.runLoop();
    EXPECT_EQ(viewModel->numberOfRowsInSections(0), 3);
    // Opening the section chooses nothing by itself, so there is still no subtitle.
    EXPECT_EQ(subtitle(0), std::nullopt);
    EXPECT_TRUE(driver.find("arrowImageView-Reason"));

    // Choosing a row does two things at once: it closes the section and puts the reason under the
    // header.
    ASSERT_TRUE(driver.tapText("I need to reschedule"));
    driver.runLoop();
    EXPECT_EQ(viewModel->numberOfRowsInSections(0), 0);
    EXPECT_EQ(subtitle(0), "I need to reschedule");
    viewModel->tapOnSectionHeaderView(0);
    // The index path is row first, then section, so {1, 0} is the second reason. The choice must
    // survive closing and reopening the section.
    EXPECT_TRUE(viewModel->isSelectedForRowAt({1, 0}));
    EXPECT_FALSE(viewModel->isSelectedForRowAt({0, 0}));

    // The order matters: no value comes after an empty text, so the second pass also shows that an
    // update without a comment clears the earlier one.
    for (const auto& [comment, shown] :
         {std::pair<std::optional<std::string>, std::optional<std::string>>{"", ""},
          {std::nullopt, std::nullopt},
          {"Out of town", "Out of town"}}) {
        screen->didUpdate(comment);
        EXPECT_EQ(subtitle(1), shown);
    }
}

TEST_F(AppointmentCancelTest, TheCommentsHeaderOpensTheNotesEditorWithTheSavedText) {
    ShellTestSupport::RecordingCreators recording;
    auto creators = recording.table();
    creators.comments = [](const std::shared_ptr<UIKit::UINavigationController>&) {
        return std::make_shared<RecordingComments>();
    };
    // The replaced table has to be in place before the header is tapped, or the tap would not
    // reach the recording coordinator.
    ShellTestSupport::ScopedCreators scoped(creators);
    open();
    // Saves a text first, so the editor's starting text can be compared with it.
    screen->didUpdate(std::string("Out of town"));
    ASSERT_TRUE(driver.tap("titleLabel-Comments"));
    ASSERT_EQ(RecordingComments::started.size(), 1u);
    const auto& model = RecordingComments::started[0];
    EXPECT_EQ(model.title, "Cancellation Comments");
    EXPECT_EQ(model.text, "Out of town");
    EXPECT_EQ(model.placeHolderText, "Add your comments");
    EXPECT_EQ(model.type, VTCommentsType::editable);
    // The editor is given the form's own stack and, as its delegate, the form's screen.
    EXPECT_EQ(model.parentNavigationController, navigation);
    EXPECT_EQ(model.delegate, screen);
}

TEST_F(AppointmentCancelTest, TheBodyIsTheResourceCancelledWithOneCodeableReasonAndDecodesAsR4) {
    struct Case {
        std::optional<std::size_t> reason;
        std::optional<std::string> comment;
        nlohmann::json coding;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, {{"display", "|"}}},
        {1, std::nullopt, {{"code", "pat-cpp"}, {"display", "I need to reschedule|"}}},
        {0, "Out of town", {{"code", "pat-fb"}, {"display", "I'm feeling better|Out of town"}}},
    };
    for (const auto& c : cases) {
        open();
        if (c.reason) {
            viewModel->tapOnSectionHeaderView(0);
            viewModel->didSelectAt({std::int64_t(*c.reason), 0});
        }
        viewModel->update(c.comment);
        const auto body = viewModel->cancelAppointmentPayload();
        // Starts from a full copy, so the comparison also proves that the id, participant and
        // start pass through unchanged.
        auto expected = storedAppointment;
        expected["status"] = "cancelled";
        // The assignment drops the old text. The array is spelled out because a plain brace list
        // could be read as a different JSON shape.
        expected["cancelationReason"] = {{"coding", nlohmann::json::array({c.coding})}};
        EXPECT_EQ(body, expected);
        // Goes through text and the R4 decoder, so a body that merely looks right as JSON is not
        // enough.
        const auto decoded = FHIR::JSONDecoder().decode<FHIR::R4::Appointment>(body.dump());
        ASSERT_TRUE(decoded && decoded->cancelationReason);
    }
}

TEST_F(AppointmentCancelTest, ABodyForAnotherResourceIsRefusedWithTheErrorAndNothingIsSent) {
    // Each is opened under the id apt-1. In turn they have no content, another id, another
    // resource type, and no participant.
    const nlohmann::json others[] = {
        nlohmann::json::object(),
        {{"resourceType", "Appointment"}, {"id", "apt-2"}, {"status", "booked"}},
        {{"resourceType", "Patient"}, {"id", "apt-1"}},
        {{"resourceType", "Appointment"}, {"id", "apt-1"}}, // no participant: not a valid appointment
    };
    for (const auto& resource : others) {
        open(resource);
        // The button still takes the tap for these resources; the refusal comes afterwards, as an
        // alert.
        ASSERT_TRUE(driver.tap("cancelAppointmentButton"));
        ASSERT_TRUE(eventually([&] {
            driver.runLoop();
            return driver.visibleAlert() != nullptr;
        })) << resource.dump();
        // Closes the alert by its first action's own title, so the next pass cannot mistake this
        // alert for a new one.
        ASSERT_TRUE(driver.tapAlertAction(*driver.visibleAlert()->actions().at(0)->title()));
        EXPECT_EQ(appointments->cancelCount(), 0u) << resource.dump();
    }
}

TEST_F(AppointmentCancelTest, OneRequestAtATimeAndAFailureKeepsTheForm) {
    // Holding the gate keeps the request running while the button is checked. The failure set on
    // the next line shows once the gate is released.
    appointments->gate.hold("cancel");
    appointments->failures = {"cancel"};
    open();
    viewModel->update(std::string("Out of town"));
    auto button = std::dynamic_pointer_cast<UIKit::UIControl>(driver.find("cancelAppointmentButton"));
    ASSERT_TRUE(driver.tap(button));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(driver.tap(button)) << "off while the request runs";
    // Calling the view model directly goes past the disabled button, so this tests the view
    // model's own guard.
    viewModel->cancelAppointment(); // a repeat from elsewhere is ignored too
    appointments->gate.release("cancel");
    ASSERT_TRUE(eventually([&] {
        driver.runLoop();
        return driver.visibleAlert() != nullptr;
    }));
    // One request in spite of three attempts: the first tap, the refused tap and the direct call.
    EXPECT_EQ(appointments->cancelCount(), 1u);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(viewModel->commentsForCancel(), "Out of town");
}

TEST_F(AppointmentCancelTest, ASuccessShowsTheConfirmationOverEverything) {
    open();
    ASSERT_TRUE(driver.tap("cancelAppointmentButton"));
    // Finishing animations inside the wait lets the confirmation's presentation complete before
    // the visible controller is read.
    ASSERT_TRUE(eventually([&] {
        driver.finishAnimations();
        return std::dynamic_pointer_cast<VTAppointmentCancelSuccessViewController>(
                   driver.visibleController()) != nullptr;
    }));
    EXPECT_EQ(appointments->cancelCount(), 1u);
    EXPECT_TRUE(driver.find("cancelledLabel"));
    EXPECT_EQ(driver.visibleController()->modalPresentationStyle(),
              UIKit::UIModalPresentationStyle::overFullScreen);
    // Without a root coordinator OK does nothing and the confirmation stays.
    ASSERT_TRUE(driver.tap("okButton"));
    // Gives a dismissal the chance to finish, so that the next check would notice one.
    driver.finishAnimations();
    EXPECT_TRUE(
        std::dynamic_pointer_cast<VTAppointmentCancelSuccessViewController>(driver.visibleController()));
}

TEST_F(AppointmentCancelTest, TheFormAndTheConfirmationLookAsDesigned) {
    open();
    viewModel->tapOnSectionHeaderView(0);
    viewModel->didSelectAt({2, 0});
    // Choosing row 2 closed the section, so it is opened again to have the reasons in the picture
    // along with the choice.
    viewModel->tapOnSectionHeaderView(0);
    viewModel->update(std::string("I will be out of town that week."));
    driver.finishAnimations();
    const auto golden = TestSupport::sourceDirectory() / "Tests/VantraCoreViews/golden";
    auto match = driver.matchesGolden(golden / "AppointmentCancel.png");
    EXPECT_TRUE(match.matches) << match.message;

    // Calls the success step directly, so this picture needs no request.
    screen->cancelAppointmentSuccess();
    ASSERT_TRUE(eventually([&] {
        driver.finishAnimations();
        return std::dynamic_pointer_cast<VTAppointmentCancelSuccessViewController>(
                   driver.visibleController()) != nullptr;
    }));
    match = driver.matchesGolden(golden / "AppointmentCancelled.png");
    EXPECT_TRUE(match.matches) << match.message;
}

} // namespace
