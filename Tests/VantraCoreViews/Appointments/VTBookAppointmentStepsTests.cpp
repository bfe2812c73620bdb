// The reason, visit-type and location steps on their own, with a scripted service: what each
// lists, what a tap writes into the record and hands on (once per showing), what cannot be
// chosen, and the rows' VoiceOver texts.

#include "AppTestSupport/BookingFlowTestSupport.h"

#include "Foundation/Testing/LogCapture.h"
#include "TestSupport/TemporaryDirectory.h"
#include "UIKit/UIImage.h"
#include "UIKit/UITableView.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Models/CoreData/VTCodableConcept.h"
#include "VantraCore/Models/CoreData/VTCoding.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Models/PractitionerRole/VTPractitionerRoleModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentLocation/VTAppointmentLocationTableViewCell.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentLocation/VTAppointmentLocationViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentLocation/VTAppointmentLocationViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentType/VTAppointmentTypeViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentType/VTAppointmentTypeViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTAppointmentLocationDelegate.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTAppointmentTypeDelegate.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTReasonForVisitDelegate.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ReasonForVisit/VTReasonForVisitViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ReasonForVisit/VTReasonForVisitViewModel.h"
#include "VantraCore/Modules/Common/Views/VTLocationView.h"
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotViewDataSource.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using namespace BookingFlowTestSupport;

namespace {

// The booking flow as the steps see it: every record handed on.
struct RecordingFlow : VTReasonForVisitDelegate, VTAppointmentTypeDelegate, VTAppointmentLocationDelegate {
    // All three steps report into this one list, and each record is stored as a copy in order of
    // arrival. A test therefore reads a report by its position, and a later change to the step's
    // own record cannot alter an earlier entry.
    std::vector<VTBookAppointmentTransaction> reports;
    void selectedReason(const VTBookAppointmentTransaction& t) override { reports.push_back(t); }
    void selectedAppointmentType(const VTBookAppointmentTransaction& t) override { reports.push_back(t); }
    void selectedAppointmentLocation(const VTBookAppointmentTransaction& t) override { reports.push_back(t); }
};

struct StepTest : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so the navigation stack, the scripted lists
    // and the reports start afresh. Within a test that shows several screens they carry over.
    Opener opener;
    std::shared_ptr<FakeAppointmentService> service = std::make_shared<FakeAppointmentService>();
    // Held by the fixture, so the flow outlives the screens whatever kind of reference they keep
    // to it.
    std::shared_ptr<RecordingFlow> flow = std::make_shared<RecordingFlow>();

    // Works for all three steps because each screen takes its view model and the flow. The caller
    // builds the view model, since the location step needs only a record while the other two also
    // need the service.
    template <class Screen, class Model> std::shared_ptr<Screen> show(std::shared_ptr<Model> viewModel) {
        auto screen = UIKit::make<Screen>(viewModel, flow);
        // The view model exists before its screen, so the link back has to be made here. It comes
        // before the push so that the view is in place when the screen appears.
        viewModel->setView(screen);
        opener.navigation->pushViewController(screen, false);
        // Lets the push take effect. The list may still be on its way afterwards, which is why
        // tests go through loaded() before they touch rows.
        opener.driver.runLoop();
        return screen;
    }
    // The screen's table once its list has arrived.
    static UIKit::UITableView& loaded(UIKit::UITableView& table, std::int64_t section, std::int64_t rows) {
        // An EXPECT, because ASSERT macros return without a value and cannot be used in a function
        // that returns a reference. If the rows do not arrive, the failure is recorded and the
        // test carries on with the table as it is.
        EXPECT_TRUE(eventually([&] { return table.numberOfRows(section) == rows; }));
        return table;
    }
    // Index paths are written row first, then section, and the parameters follow the same order.
    // tapRow(table, 2, 1) is the third row of the second section.
    void tapRow(UIKit::UITableView& table, std::int64_t row, std::int64_t section = 0) {
        auto cell = table.cellForRow({row, section});
        // A missing cell ends this helper only. The calling test goes on, so its later
        // expectations may fail as well.
        ASSERT_TRUE(cell);
        opener.driver.tap(cell);
        opener.driver.runLoop();
    }
};

// Nests the codes the way the reason step has to read them: practitioner, role, speciality
// concept, codings. All codes go into one concept of one role, so two codes mean two codings and
// not two specialities.
std::shared_ptr<VTPractitionerModel> practitionerWithSpecialities(const std::vector<std::string>& codes) {
    auto concept_ = VTCodableConcept::make();
    for (const auto& code : codes) {
        auto coding = VTCoding::make();
        coding->code = code;
        concept_->codings.add(coding);
    }
    auto role = VTPractitionerRoleModel::make();
    role->specialities.add(concept_);
    auto practitioner = VTPractitionerModel::make();
    practitioner->practitionerRole.add(role);
    return practitioner;
}

TEST_F(StepTest, ReasonsAskedByThePractitionersSpecialitiesAreListedAsGivenAndATapHandsOnOnce) {
    // The first and last entries are equal on purpose. Dropping duplicates would leave two rows,
    // and sorting by name would put Fever last, so three rows with Cough at row 2 prove the list
    // is shown as given.
    service->reasons = {{"49727002", "Cough"}, {"386661006", "Fever"}, {"49727002", "Cough"}};
    VTBookAppointmentTransaction withPractitioner;
    withPractitioner.practitionerData = practitionerWithSpecialities({"207Q00000X", "207R00000X"});
    withPractitioner.patientID = "pat-1";
    struct Case {
        const char* name;
        VTBookAppointmentTransaction record;
        // No codes (nullopt) differs from an empty list here: without a practitioner the service
        // must be asked with no speciality filter at all.
        std::optional<std::vector<std::string>> codes;
    };
    for (const auto& c :
         {Case{"no practitioner", {}, std::nullopt},
          Case{"two specialities", withPractitioner, std::vector<std::string>{"207Q00000X", "207R00000X"}}}) {
        SCOPED_TRACE(c.name);
        // Both cases share the flow, so the reports of the first must go before those of the
        // second are counted.
        flow->reports.clear();
        auto screen =
            show<VTReasonForVisitViewController>(UIKit::make<VTReasonForVisitViewModel>(service, c.record));
        auto& table = loaded(*screen->tableView(), 0, 3);
        // The service also serves both cases and keeps every question, so the last entry is the
        // one this showing asked.
        EXPECT_EQ(service->askedCodes().back(), c.codes);
        EXPECT_TRUE(opener.driver.find("headerTitleLabel"));
        // The texts sit on the row view inside the cell's content view, not on the cell itself.
        EXPECT_EQ(table.cellForRow({2, 0})->contentView()->subviews().front()->accessibilityLabel(), "Cough");
        EXPECT_EQ(table.cellForRow({2, 0})->contentView()->subviews().front()->accessibilityHint(),
                  "Double tap to select.");

        // Row 1 is Fever and is handed on. The tap on row 2 in the same showing must neither add a
        // report nor change the reason already sent.
        tapRow(table, 1);
        tapRow(table, 2); // the same showing: not handed on again
        ASSERT_EQ(flow->reports.size(), 1u);
        EXPECT_EQ(flow->reports[0].reason->code, "386661006");
        EXPECT_EQ(flow->reports[0].reason->display, "Fever");
        // Choosing a reason fills in that field and leaves the rest of the record alone. In the
        // second case the patient is still "pat-1" and the practitioner is the very same object.
        EXPECT_EQ(flow->reports[0].patientID, c.record.patientID);
        EXPECT_EQ(flow->reports[0].practitionerData, c.record.practitionerData);

        // Shown again (coming back to the step): one more report, the reason replaced.
        opener.navigation->pushViewController(UIKit::make<UIKit::UIViewController>(), false);
        // Popping the blank cover makes the same screen instance appear a second time, which is
        // what allows another report. The table reference stays usable because the screen was
        // never rebuilt.
        opener.navigation->popViewController(false);
        opener.driver.runLoop();
        tapRow(table, 0);
        ASSERT_EQ(flow->reports.size(), 2u);
        EXPECT_EQ(flow->reports[1].reason->display, "Cough");
        // The next case pushes onto the same navigation controller, so this one leaves only the
        // root behind.
        opener.navigation->popToRootViewController(false);
    }
}

TEST_F(StepTest, AnUnreadableListShowsTheTitleAloneAndLogsOneLine) {
    // One switch fails the lists of both steps, so the reason and visit-type screens can be tried
    // in turn.
    service->listUnreadable = true;
    // Capturing starts before the first screen is shown, and the count runs on across both
    // screens.
    Foundation::LogCapture capture;
    auto reasons = show<VTReasonForVisitViewController>(
        UIKit::make<VTReasonForVisitViewModel>(service, VTBookAppointmentTransaction{}));
    // Waits for the log line and not for an empty table, because a table whose list is still
    // pending is empty too.
    ASSERT_TRUE(eventually([&] { return capture.contains("could not be read"); }));
    opener.driver.runLoop();
    EXPECT_EQ(reasons->tableView()->numberOfRows(0), 0);
    EXPECT_EQ(capture.messages().size(), 1u);
    auto types = show<VTAppointmentTypeViewController>(
        UIKit::make<VTAppointmentTypeViewModel>(service, VTBookAppointmentTransaction{}));
    // The count is cumulative: one line from the reason step plus one from this step makes two.
    ASSERT_TRUE(eventually([&] { return capture.messages().size() == 2u; }));
    EXPECT_EQ(types->tableView()->numberOfRows(0), 0);
    // The failure goes to the log only; the user is not interrupted by an alert.
    EXPECT_FALSE(opener.driver.visibleAlert());
}

TEST_F(StepTest, VisitTypesShowTheirIconsTheVideoVisitCannotBeChosenAndOthersCan) {
    service->types = {{"95014", "Office Visit"}, {"95015", "Video Visit"}, {"99441", "Phone Call"}};
    VTBookAppointmentTransaction record;
    // Set beforehand, as it would be after the reason step, to check at the end that choosing a
    // type does not lose it.
    record.reason = VTReasonForVisitModel("49727002", "Cough");
    auto viewModel = UIKit::make<VTAppointmentTypeViewModel>(service, record);
    auto screen = show<VTAppointmentTypeViewController>(viewModel);
    auto& table = loaded(*screen->tableView(), 0, 3);
    for (std::int64_t row = 0; row < 3; ++row) {
        auto data = viewModel->rowData(row);
        // The image is asserted before it is used, since the next line dereferences it.
        ASSERT_TRUE(data && data->image());
        EXPECT_EQ(data->image()->tintColor(), VantraColor::primary());
        EXPECT_EQ(data->rowViewType().kind(), VTRowViewType::Case::iconCarrot);
        EXPECT_EQ(table.cellForRow({row, 0})->contentView()->subviews().front()->accessibilityHint(),
                  "Double tap to choose this type of visit.");
    }
    // The picture is compared before any tap, so it shows the list as it first appears.
    auto match = opener.driver.matchesGolden(
        TestSupport::sourceDirectory() / "Tests/VantraCoreViews/golden/VTAppointmentTypeViewController.png");
    EXPECT_TRUE(match.matches) << match.message;

    // Row 1 is the video visit. Its tap must leave both the flow and the view model's own record
    // unchanged, and must not use up the single report of this showing: the following tap on row 2
    // still gets through.
    tapRow(table, 1);
    EXPECT_TRUE(flow->reports.empty());
    EXPECT_FALSE(viewModel->transaction().appointmentVisitType);
    tapRow(table, 2);
    ASSERT_EQ(flow->reports.size(), 1u);
    EXPECT_EQ(flow->reports[0].appointmentVisitType->code, "99441");
    EXPECT_EQ(flow->reports[0].reason->display, "Cough");
}

TEST_F(StepTest, OnlyLocationsWithTheActiveStatusCodeCanBeChosen) {
    auto active = location("north clinic", "active");
    // The status is matched exactly. A capital letter, a trailing space or no status at all each
    // puts a location among the unavailable ones.
    auto capitalised = location("east clinic", "Active");
    auto padded = location("west clinic", "active ");
    auto noStatus = location("old clinic", std::nullopt);
    VTBookAppointmentTransaction record;
    record.reason = VTReasonForVisitModel("49727002", "Cough");
    // The active location stands second, so the split has to move it: section 0 gets that one, and
    // section 1 gets the other three in their given order.
    record.locationList = std::vector{noStatus, active, capitalised, padded};
    auto viewModel = UIKit::make<VTAppointmentLocationViewModel>(record);
    auto screen = show<VTAppointmentLocationViewController>(viewModel);
    auto& table = loaded(*screen->tableView(), 1, 3);
    ASSERT_EQ(table.numberOfSections(), 2);
    EXPECT_EQ(table.numberOfRows(0), 1);
    EXPECT_EQ(viewModel->dataForRowAt({0, 0}), active);
    const std::vector<std::shared_ptr<VTLocationModel>> inactive = {noStatus, capitalised, padded};
    for (std::int64_t row = 0; row < 3; ++row)
        EXPECT_EQ(viewModel->dataForRowAt({row, 1}), inactive[static_cast<std::size_t>(row)])
            << "list order kept";
    // Only the unavailable section has a header; the one with the active locations starts directly
    // with its rows.
    EXPECT_EQ(viewModel->heightForHeaderIn(0), 0);
    EXPECT_EQ(viewModel->heightForHeaderIn(1), UIKit::UITableView::automaticDimension);
    EXPECT_TRUE(opener.driver.findText("Currently unavailable"));
    // The first row of each section carries the same identifiers.
    EXPECT_TRUE(opener.driver.find("titleLabel-0"));

    // Taps each unavailable row in turn. None may reach the flow or be stored in the view model's
    // record.
    for (std::int64_t row = 0; row < 3; ++row)
        tapRow(table, row, 1);
    EXPECT_TRUE(flow->reports.empty());
    EXPECT_FALSE(viewModel->transaction().selectedLocationData);
    // The refused taps did not count as this showing's report, so the active location can still be
    // chosen.
    tapRow(table, 0, 0);
    ASSERT_EQ(flow->reports.size(), 1u);
    EXPECT_EQ(flow->reports[0].selectedLocationData, active);
    EXPECT_EQ(flow->reports[0].reason->display, "Cough");
    // The record keeps all four locations, not just the chosen or the active ones.
    EXPECT_EQ(flow->reports[0].locationList->size(), 4u);
}

TEST_F(StepTest, ALocationRowReadsItsTextsAsArgumentsOfTheLabelFormat) {
    // The name holds "%@" and "%d", which would be replaced if it were ever used as a format
    // itself. It has to come out unchanged apart from the capital in "Clinic".
    auto odd = location("50%@ clinic %d", "inactive");
    VTBookAppointmentTransaction record;
    record.locationList = std::vector{odd};
    auto screen =
        show<VTAppointmentLocationViewController>(UIKit::make<VTAppointmentLocationViewModel>(record));
    auto& table = loaded(*screen->tableView(), 1, 1);
    // The status is "inactive", so the only row is in section 1.
    auto cell = std::dynamic_pointer_cast<VTAppointmentLocationTableViewCell>(table.cellForRow({0, 1}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->locationView()->accessibilityLabel(), "50%@ Clinic %d, , ");
    EXPECT_EQ(cell->locationView()->accessibilityHint(), "Double tap to choose this location.");
    EXPECT_EQ(cell->locationView()->accessibilityTraits(), UIKit::UIAccessibilityTraits::button);
}

// The second list does hold an active location, so what both cases have in common is an empty
// unavailable section. The header checks depend on that section alone.
TEST_F(StepTest, WithoutLocationsBothSectionsAreEmptyAndHaveNoHeader) {
    for (const auto& list :
         {std::optional<VTLocationCategory::Locations>(),
          std::optional(VTLocationCategory::Locations{location("north clinic", "active")})}) {
        VTBookAppointmentTransaction record;
        record.locationList = list;
        auto viewModel = UIKit::make<VTAppointmentLocationViewModel>(record);
        show<VTAppointmentLocationViewController>(viewModel);
        // Two sections are reported even when the record has no list, so row and header questions
        // about section 1 are valid in both cases.
        ASSERT_TRUE(eventually([&] { return viewModel->numberOfSections() == 2; }));
        EXPECT_EQ(viewModel->numberOfRowsInSections(1), 0);
        EXPECT_EQ(viewModel->heightForHeaderIn(0), 0);
        // The header height follows the rows: automatic when there are unavailable locations, zero
        // when there are none.
        EXPECT_EQ(viewModel->heightForHeaderIn(1), 0);
        EXPECT_FALSE(opener.driver.findText("Currently unavailable"));
    }
}

} // namespace
