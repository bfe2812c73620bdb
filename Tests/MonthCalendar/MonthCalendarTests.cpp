// The month grid for several months and first weekdays, and the calendar view's paging,
// selection notices and month-settled notice.

#include "Foundation/RunLoop.h"
#include "Foundation/Testing/VirtualClock.h"
#include "MonthCalendar/MonthCalendarView.h"

#include <gtest/gtest.h>

namespace {

using namespace MonthCalendar;
using Foundation::Calendar;
using Foundation::Date;
using Foundation::IndexPath;

Calendar gregorian() {
    return Calendar(Calendar::Identifier::gregorian);
}

// Dereferences the calendar's result directly, so callers must pass numbers that form a real date.
// Equal numbers give equal dates, which the comparisons below depend on.
Date day(int year, int month, int dayOfMonth) {
    Foundation::DateComponents parts;
    parts.year = year;
    parts.month = month;
    parts.day = dayOfMonth;
    return *gregorian().date(parts);
}

// The leading count is the distance from the first weekday to the weekday of the 1st, with Sunday
// as 1 and wrapping at 7. For September 2024 with Monday first that is (1 - 2 + 7) % 7 = 6, so the
// grid opens on August 31 - 5 = 26.
TEST(MonthGridTest, LeadingOwnAndTrailingDaysForMonthsAndFirstWeekdays) {
    struct Case {
        int year, month, firstWeekday;
        int leading, own;
        std::string firstText;
    };
    for (const Case& c : std::vector<Case>{
             {2024, 2, 1, 4, 29, "28"}, // leap February, starts on a Thursday
             {2023, 2, 1, 3, 28, "29"},
             {2024, 9, 1, 0, 30, "1"},  // starts on a Sunday
             {2024, 9, 2, 6, 30, "26"}, // Monday first: a whole week of August
             {2026, 3, 7, 1, 31, "28"}, // Sunday the 1st, Saturday first
             {2025, 12, 1, 1, 31, "30"},
         }) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + " first " +
                     std::to_string(c.firstWeekday));
        // Passing the 15th shows that a date inside the month is enough; the grid must find the
        // 1st itself.
        const auto grid =
            MonthGrid::make(gregorian(), day(c.year, c.month, 15), c.firstWeekday, 6,
                            InDateCellGeneration::forAllMonths, OutDateCellGeneration::tillEndOfGrid);
        EXPECT_EQ(grid.leadingCount, c.leading);
        EXPECT_EQ(grid.ownCount, c.own);
        ASSERT_EQ(grid.days.size(), 42u); // six full weeks
        EXPECT_EQ(grid.days.front().text, c.firstText);
        EXPECT_EQ(grid.days[std::size_t(c.leading)].text, "1");
        EXPECT_EQ(grid.days[std::size_t(c.leading)].dateBelongsTo, DateOwner::thisMonth);
        // The first day after the month sits at leading + own, for February 2024 at 4 + 29 = 33.
        // In these cases the index stays below 42, the largest being 6 + 30 = 36.
        EXPECT_EQ(grid.days[std::size_t(c.leading + c.own)].text, "1");
        EXPECT_EQ(grid.days[std::size_t(c.leading + c.own)].dateBelongsTo,
                  DateOwner::followingMonthWithinBoundary);
        // With no leading days the first cell is the month's own 1st, already checked above.
        if (c.leading > 0) {
            EXPECT_EQ(grid.days.front().dateBelongsTo, DateOwner::previousMonthWithinBoundary);
        }
        // Days run row by row, seven to a row, with rows and columns from zero: 9 = 1 * 7 + 2.
        EXPECT_EQ(grid.days[9].row, 1);
        EXPECT_EQ(grid.days[9].column, 2);
    }
    // Six rows are allowed here, but tillEndOfRow stops after the row that holds the last day: 5 *
    // 7 = 35 cells instead of 42.
    const auto rows = MonthGrid::make(gregorian(), day(2024, 2, 1), 1, 6, InDateCellGeneration::off,
                                      OutDateCellGeneration::tillEndOfRow);
    EXPECT_EQ(rows.days.size(), 35u); // 29 days, then to the end of the fifth week
}

class DayCell : public MonthCalendarDayCell {
public:
    using MonthCalendarDayCell::MonthCalendarDayCell;
    // Copy of the day text the cell was last configured with, so tests can read what it shows.
    std::string text;
};

// Supplies the view with its range and cells and writes each notice it receives as a line of text.
// All notices share one list, so a single comparison checks their content, number and order.
class Owner : public MonthCalendarDataSource, public MonthCalendarDelegate {
public:
    std::vector<std::string> events;
    MonthCalendarConfiguration configureCalendar(MonthCalendarView&) override {
        MonthCalendarConfiguration configuration;
        configuration.calendar = gregorian();
        configuration.startDate = day(2026, 1, 1);
        // The range ends in the middle of December, yet the view is expected to hold all 12
        // months.
        configuration.endDate = day(2026, 12, 20);
        return configuration;
    }
    std::shared_ptr<MonthCalendarDayCell> cellForItemAt(MonthCalendarView& view, Date,
                                                        const CalendarDayState& state,
                                                        const IndexPath& path) override {
        // The cast relies on DayCell being the class registered under "day". A dequeued cell may
        // have shown another day before, so its text is set on every call.
        auto cell = std::static_pointer_cast<DayCell>(view.dequeueReusableCalendarCell("day", path));
        cell->text = state.text;
        return cell;
    }
    // Takes the month from the date and not from the page, so a March day shown on April's page is
    // still named 3/29.
    static std::string name(const CalendarDayState& s) {
        return std::to_string(gregorian().component(Foundation::CalendarComponent::month, s.date)) + "/" +
               s.text;
    }
    // A null cell means the date is not on screen. The "unselected?" mark appears if the notice
    // comes with a state not yet selected, which would break the expected lists.
    void didSelectDate(MonthCalendarView&, Date, MonthCalendarDayCell* cell,
                       const CalendarDayState& s) override {
        events.push_back("select " + name(s) + (cell ? "" : " offscreen") +
                         (s.isSelected ? "" : " unselected?"));
    }
    void didDeselectDate(MonthCalendarView&, Date, MonthCalendarDayCell* cell,
                         const CalendarDayState& s) override {
        events.push_back("deselect " + name(s) + (cell ? "" : " offscreen"));
    }
    // Writes the 1st of the month and then the leading, own and trailing counts. March 2026 starts
    // on a Sunday and gives 0+31+11, which adds up to the 42 cells of six weeks.
    void didScrollToDateSegment(MonthCalendarView&, const DateSegmentInfo& info) override {
        CalendarDayState first;
        first.date = info.monthDates.front().date;
        first.text = "1";
        events.push_back("month " + name(first) + " " + std::to_string(info.indates.size()) + "+" +
                         std::to_string(info.monthDates.size()) + "+" + std::to_string(info.outdates.size()));
    }
};

struct CalendarFixture : ::testing::Test {
    std::shared_ptr<Foundation::VirtualClock> clock = std::make_shared<Foundation::VirtualClock>();
    Foundation::ScopedClockOverride clockOverride{clock};
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
    // 350 wide makes seven columns of 50; the height is shared by six rows.
    std::shared_ptr<MonthCalendarView> view = UIKit::make<MonthCalendarView>(UIKit::CGRect{0, 0, 350, 284});
    // The cell class is registered before the data source is set and layout runs, because the
    // owner dequeues cells under that name.
    void SetUp() override {
        view->registerCell<DayCell>("day");
        view->setCalendarDelegate(owner);
        view->setCalendarDataSource(owner);
        view->layoutIfNeeded();
    }
};

TEST_F(CalendarFixture, PagesMonthsWithinTheRangeAndTellsWhereItSettled) {
    EXPECT_EQ(view->months().size(), 12u);
    auto cell = std::static_pointer_cast<DayCell>(view->cellForItem(IndexPath(4, 0)));
    ASSERT_TRUE(cell); // January 2026 starts on a Thursday: item 4 is the 1st
    EXPECT_EQ(cell->text, "1");
    EXPECT_EQ(cell->frame(), (UIKit::CGRect{200, 0, 50, 284.0 / 6}));

    // The first flag asks for the settled notice. The two calls with true give the two events
    // below; the step back with false moves to index 2 silently.
    view->scrollToDate(day(2026, 3, 10), true, false);
    view->scrollToSegment(MonthCalendarView::SegmentDestination::next, true, true);
    // The step to April is expected to have settled after one second of virtual time, with its
    // notice delivered once the main loop has been drained.
    clock->advance(1);
    Foundation::RunLoop::main().drain();
    view->scrollToSegment(MonthCalendarView::SegmentDestination::previous, false, false);
    EXPECT_EQ(owner->events, (std::vector<std::string>{"month 3/1 0+31+11", "month 4/1 3+30+9"}));
    EXPECT_EQ(view->currentMonthIndex(), 2);

    view->scrollToDate(day(2030, 1, 1), false, false); // beyond the range: the last month
    EXPECT_EQ(view->currentMonthIndex(), 11);
    // Cleared so that the check below sees only what the step past December causes.
    owner->events.clear();
    view->scrollToSegment(MonthCalendarView::SegmentDestination::next, true, false);
    EXPECT_TRUE(owner->events.empty()); // nothing moves past the end
}

TEST_F(CalendarFixture, SelectionSendsTheOldDatesDeselectBeforeTheNewSelect) {
    view->selectDates({day(2026, 1, 20)});
    view->tapDate(IndexPath(4 + 2, 0)); // January 3rd
    // Scrolls without a notice, which keeps the event list to selections. January leaves the
    // screen, so the deselect of January 3rd comes without a cell.
    view->scrollToDate(day(2026, 4, 10), false, false);
    // April 2026 starts on a Wednesday and has three leading days, March 29th to 31st; item 0 is
    // the first of them.
    view->tapDate(IndexPath(0, 3)); // an in-date of April: March 29th
    EXPECT_EQ(owner->events, (std::vector<std::string>{"select 1/20", "deselect 1/20", "select 1/3",
                                                       "deselect 1/3 offscreen", "select 3/29"}));
    EXPECT_EQ(view->selectedDates(), (std::vector<Date>{day(2026, 3, 29)}));
    bool reloaded = false;
    // The completion is expected to have run by the time reloadData returns, and the selection
    // must survive the reload.
    view->reloadData(std::nullopt, [&] { reloaded = true; });
    EXPECT_TRUE(reloaded);
    EXPECT_TRUE(view->cellState(IndexPath(0, 3)).isSelected);
}

// The second step arrives while the first is under way. It must count from the month being
// scrolled to, not from the one still visible: 0 to 1 to 2. February is passed without a notice.
TEST_F(CalendarFixture, TwoQuickStepsMoveTwoMonthsAndTellTheLastOnce) {
    view->scrollToSegment(MonthCalendarView::SegmentDestination::next);
    clock->advance(0.03); // still near January
    view->scrollToSegment(MonthCalendarView::SegmentDestination::next);
    clock->advance(1);
    Foundation::RunLoop::main().drain();
    EXPECT_EQ(view->currentMonthIndex(), 2);
    EXPECT_EQ(owner->events, (std::vector<std::string>{"month 3/1 0+31+11"}));
}

TEST_F(CalendarFixture, ACellHandedOverEarlierMayShowAnotherDayAfterPaging) {
    const IndexPath fifth(4 + 4, 0); // January 5th, a Monday
    auto cell = std::dynamic_pointer_cast<MonthCalendarDayCell>(view->cellForItem(fifth));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(view->cellState(*cell));
    EXPECT_EQ(view->cellState(*cell)->date, day(2026, 1, 5));

    view->scrollToDate(day(2026, 2, 10), false, false);
    view->layoutIfNeeded();
    // Looks up the day by cell instead of by index path. After paging the cell may be unused or
    // show a new day, so holding on to a cell does not hold on to its date.
    const auto now = view->cellState(*cell);
    EXPECT_TRUE(!now || now->date != day(2026, 1, 5));
    EXPECT_FALSE(view->cellForItem(fifth)); // January's first column has left the screen
}

TEST(MonthCalendarViewTest, AScrollBeforeTheFirstLayoutAndResizesKeepTheMonth) {
    auto clock = std::make_shared<Foundation::VirtualClock>();
    Foundation::ScopedClockOverride clockOverride{clock};
    auto owner = std::make_shared<Owner>();
    auto view = UIKit::make<MonthCalendarView>(); // no frame yet, as a screen makes it
    view->registerCell<DayCell>("day");
    view->setCalendarDelegate(owner);
    view->setCalendarDataSource(owner);

    // Without a size there is nothing to animate, so the notice is expected at once, with no clock
    // advance.
    view->scrollToDate(day(2026, 4, 10), true, true);
    EXPECT_EQ(owner->events, (std::vector<std::string>{"month 4/1 3+30+9"}));
    EXPECT_EQ(view->currentMonthIndex(), 3);

    view->setFrame({0, 0, 350, 284});
    view->layoutIfNeeded();
    // The month chosen before layout must turn into an offset of three page widths, 1050.
    EXPECT_EQ(view->contentOffset().x, 3 * 350);
    auto cell = std::static_pointer_cast<DayCell>(view->cellForItem(IndexPath(3, 3)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->text, "1");

    view->setFrame({0, 0, 700, 284}); // a wider window
    view->layoutIfNeeded();
    // Keeping the old offset of 1050 would stop halfway between two pages of 700, so the offset
    // has to be worked out again from the month.
    EXPECT_EQ(view->contentOffset().x, 3 * 700);
    EXPECT_EQ(view->currentMonthIndex(), 3);
    EXPECT_EQ(owner->events.size(), 1u); // a resize is no month change
}

} // namespace
