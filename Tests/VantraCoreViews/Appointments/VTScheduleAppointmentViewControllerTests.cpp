// The schedule screen driven through its views: day rows with their chip grid (three to a line,
// 12 points between lines), a chip tap handing the record to the flow, the switch to the
// calendar and back on the virtual clock (a second month tap meanwhile ignored), and nothing
// kept once the screen is gone.

#include "AppTestSupport/BookingFlowTestSupport.h"

#include "DateCalendar/Classes/Extension/DateFormatting.h"
#include "Foundation/Testing/VirtualClock.h"
#include "Foundation/TimeZone.h"
#include "TestSupport/TemporaryDirectory.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UITableView.h"
#include "VantraCore/Models/Appointment/VTAppointmentModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/Cells/VTScheduleAppointmentHeaderView.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/Cells/VTScheduleAppointmentTableViewCell.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/Cells/VTScheduleAppointmentView.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleAppointmentViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleAppointmentViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTScheduleAppointmentDelegate.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using namespace BookingFlowTestSupport;
using Foundation::Date;

namespace {

// Keeps a copy of each record the screen hands over, so a test can check both how often the flow
// was called and what it was given.
struct RecordingFlow : VTScheduleAppointmentDelegate {
    std::vector<VTBookAppointmentTransaction> chosen;
    void selectedSchedule(const VTBookAppointmentTransaction& t) override { chosen.push_back(t); }
};

// The text is wall-clock time: no zone is passed, so it is read in the zone the fixture sets. A
// slot made before that override existed would start at a different instant.
std::shared_ptr<VTAppointmentSlotModel> slotAt(const std::string& id, const std::string& localText) {
    auto model = slot();
    model->slotId = id;
    model->startDate = DateCalendar::toDate(
        localText, DateCalendar::DateFormatType::custom("yyyy-MM-dd'T'HH:mm"), std::nullopt);
    return model;
}

struct ScheduleScreenTest : ::testing::Test {
    Opener opener;
    // Refers into opener, so opener has to stay declared above it.
    TestSupport::CheckedScreenDriver& driver = opener.driver;
    // Declared before slots because members are built in order and the slot dates are parsed while
    // slots is being filled. A fixed offset of five hours has no daylight saving, so March and
    // April behave alike.
    Foundation::ScopedTimeZoneOverride zone{*Foundation::TimeZone::fromSecondsFromGMT(-5 * 3600)};
    std::shared_ptr<ScriptedSlotService> service = std::make_shared<ScriptedSlotService>();
    std::shared_ptr<RecordingFlow> flow = std::make_shared<RecordingFlow>();
    std::shared_ptr<VTScheduleAppointmentViewController> screen;
    // Three shapes of day: 11 March with one chip, 12 March with four, which need a second line,
    // and a day in April for a second month. In the list these are rows 0 and 1 of section 0, and
    // a row of section 1.
    std::vector<std::shared_ptr<VTAppointmentSlotModel>> slots = {
        slotAt("a", "2025-03-11T09:00"), slotAt("b", "2025-03-12T09:00"), slotAt("c", "2025-03-12T10:00"),
        slotAt("d", "2025-03-12T11:00"), slotAt("e", "2025-03-12T13:00"), slotAt("f", "2025-04-03T09:00")};

    void show() {
        driver.clock().set(1741635000); // 10 Mar 2025, 2:30 PM local
        // Every search gets the same six slots, whatever months it asks for, so later pages
        // deliver slots the model already holds.
        service->answers = [this](std::size_t) -> VTAppointmentServiceProtocol::AppointmentList {
            auto appointment = VTAppointmentModel::make();
            for (const auto& s : slots)
                appointment->appointmentSlots.add(s);
            return std::vector{appointment};
        };
        VTBookAppointmentTransaction record;
        record.patientID = "pat-1";
        // The screen needs the view model to be built, so the view model learns of its view
        // afterwards, and both are linked before the push can load anything.
        auto viewModel = UIKit::make<VTScheduleAppointmentViewModel>(service, record);
        screen = UIKit::make<VTScheduleAppointmentViewController>(viewModel, flow);
        viewModel->setView(screen);
        // The flow's steps stack has no bar of its own.
        opener.navigation->setNavigationBarHidden(true, false);
        opener.navigation->pushViewController(screen, false);
        // The first search brings three months. The test is for at least three, since further
        // pages may already have arrived.
        ASSERT_TRUE(driver.waitFor([&] { return screen->tableView()->numberOfSections() >= 3; }));
        // Months that fit on the screen page on by themselves; wait for the last page.
        for (int settled = 0; settled < 2; ++settled) {
            // Two rounds, because the run loop pass after one search can show the last row and
            // start another page, which the second round then waits for.
            ASSERT_TRUE(driver.waitFor([&] { return !screen->viewModel()->isSearching(); }));
            driver.runLoop();
        }
    }
    // Gives null when the section has no header on screen or one of another type, so callers
    // assert it before use.
    std::shared_ptr<VTScheduleAppointmentHeaderView> header(std::int64_t section) {
        return std::dynamic_pointer_cast<VTScheduleAppointmentHeaderView>(
            screen->tableView()->headerView(section));
    }
};

TEST_F(ScheduleScreenTest, ChipsStandThreeToALineAndATapHandsOnTheSlot) {
    show();
    // Index paths are row first, then section: {0, 0} is 11 March and {1, 0} is 12 March.
    auto one = std::dynamic_pointer_cast<VTScheduleAppointmentTableViewCell>(
        screen->tableView()->cellForRow({0, 0}));
    auto four = std::dynamic_pointer_cast<VTScheduleAppointmentTableViewCell>(
        screen->tableView()->cellForRow({1, 0}));
    ASSERT_TRUE(one && four);
    EXPECT_TRUE(driver.find("titleLabel-0"));
    const auto grid = one->collectionView();
    const auto single = grid->cellForItem({0, 0})->frame();
    // A lone chip is not stretched to fill its line. In a grid 360 points wide it would measure
    // 360 / 3 - 12 = 108 points.
    EXPECT_NEAR(single.width(), (grid->bounds().width()) / 3 - 12, 1) << "a third of the grid";
    EXPECT_NEAR(single.minX(), 12, 1);
    const auto& chips = four->collectionView();
    const auto firstLine = chips->cellForItem({0, 0})->frame();
    const auto secondLine = chips->cellForItem({3, 0})->frame();
    // Items 0 to 2 share a line, so item 2 has the same top as item 0. Item 3 wraps, back at the
    // left edge and 12 points below.
    EXPECT_EQ(chips->cellForItem({2, 0})->frame().minY(), firstLine.minY());
    EXPECT_NEAR(secondLine.minY(), firstLine.maxY() + 12, 0.5);
    EXPECT_NEAR(secondLine.minX(), firstLine.minX(), 0.5);

    // Taken before the tap, so the picture shows the list as it first settles.
    auto match = driver.matchesGolden(TestSupport::sourceDirectory() /
                                      "Tests/VantraCoreViews/golden/VTScheduleAppointmentViewController.png");
    EXPECT_TRUE(match.matches) << match.message;

    // Item 3 of 12 March is the 13:00 slot. That is slots[4], not slots[3], because slots[0]
    // belongs to the day before.
    ASSERT_TRUE(driver.tap(chips->cellForItem({3, 0})));
    ASSERT_EQ(flow->chosen.size(), 1u);
    EXPECT_EQ(flow->chosen[0].slotData, slots[4]);
    // The patient set on the record in show() has to survive the trip through the view model.
    EXPECT_EQ(flow->chosen[0].patientID, "pat-1");
}

TEST_F(ScheduleScreenTest, TheMonthTitleSwitchesToTheCalendarAndBackOnTheClock) {
    show();
    ASSERT_TRUE(header(0) && header(0)->isMonthSelectionEnabled());
    ASSERT_TRUE(driver.tap("monthLabel"));
    // Called directly while the first switch is still under way. If it counted, the screen would
    // turn back to the list and the state check below would fail.
    screen->didSelectMonthButton(*header(0)); // a second tap while the switch runs
    // The two steps take the clock 0.45 seconds past the tap, stopping once on the way at 0.1.
    driver.advance(0.1);
    driver.advance(0.35);
    driver.finishAnimations();
    EXPECT_EQ(screen->viewModel()->calendarViewSelectionState(), VTSlotViewType::calendar);
    // Looked up again instead of kept from before the switch, which may have put another header
    // view in place.
    ASSERT_TRUE(header(0));
    EXPECT_EQ(header(0)->calendarViewHeightConstraint()->constant(), 368);
    // A negative top constant pulls the table up by exactly the height of the hidden header, so no
    // gap is left: a header of 40 points gives -40.
    EXPECT_EQ(screen->tableViewTopConstraint()->constant(), -screen->sectionHeaderView()->frame().height());
    EXPECT_EQ(screen->footerHeightConstraint()->constant(), 0);
    EXPECT_TRUE(screen->sectionHeaderView()->isHidden());
    // The calendar opened on the month's first slot: 11 March.
    EXPECT_EQ(screen->viewModel()->getSectionDataForIndex(0).slotItems[0].description, "11");

    // A reload keeps the calendar open.
    screen->tableView()->reloadData();
    driver.runLoop();
    EXPECT_EQ(header(0)->calendarViewHeightConstraint()->constant(), 368);

    // The same title leads back, and the layout values changed for the calendar have to return
    // with it.
    ASSERT_TRUE(driver.tap("monthLabel"));
    driver.finishAnimations();
    EXPECT_EQ(screen->viewModel()->calendarViewSelectionState(), VTSlotViewType::list);
    EXPECT_EQ(screen->tableViewTopConstraint()->constant(), 0);
    EXPECT_FALSE(screen->sectionHeaderView()->isHidden());
    EXPECT_GE(screen->tableView()->numberOfSections(), 3) << "later months may have loaded meanwhile";
    EXPECT_EQ(screen->viewModel()->getSectionDataForIndex(0).title, "March, 2025");
}

// Screen and view model refer to each other. If both links were owning, the pair would outlive the
// pop, and the weak pointers here would not expire.
TEST_F(ScheduleScreenTest, NothingIsKeptOnceTheScreenIsGone) {
    show();
    std::weak_ptr<VTScheduleAppointmentViewController> weakScreen = screen;
    std::weak_ptr<VTScheduleAppointmentViewModel> weakModel = screen->viewModel();
    // The fixture's own reference goes first, then the navigation stack's. The run loop pass lets
    // work that is still queued let go of the screen before the check.
    screen.reset();
    opener.navigation->popViewController(false);
    driver.runLoop();
    EXPECT_TRUE(weakScreen.expired());
    EXPECT_TRUE(weakModel.expired());
}

} // namespace
