// The month calendar on the real month-calendar layer with today fixed at 1 January 2028: which
// date a reload and a month change select, what the delegate and the month handler hear, the
// arrows, taps on greyed days, cell reuse after paging, the twelve-month range and its golden.

#include "AppTestSupport/CalendarViewTestSupport.h"
#include "AppTestSupport/CoreTestSupport.h"

#include "Foundation/Bundle.h"
#include "Foundation/Testing/VirtualClock.h"
#include "TestSupport/TemporaryDirectory.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIStackView.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/Views/VTCalendarView.h"
#include "VantraCore/Modules/Common/Views/VTCalendarWeekView.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

#include <gtest/gtest.h>

namespace {

using namespace CalendarTesting;
using VantraCore::VTCalendarView;

// Hears the delegate and the month handler in one list, in the order they speak.
class Owner : public VantraCore::VTCalendarViewDelegate {
public:
    std::vector<std::string> events;
    void calendarView(VTCalendarView&, std::optional<Foundation::Date> date) override {
        // Dates are written as month/day, so 3 January is recorded as "select 1/3", and a call
        // without a date as "select none".
        events.push_back("select " + (date ? text(*date) : std::string("none")));
    }
};

// Puts a whole calendar on a driven screen, with one listener for both of its callbacks. The inner
// month view is kept as well, because the tests find day cells and visible dates through it.
struct CalendarViewTest : ::testing::Test {
    UIKit::TestDriver driver;
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
    std::shared_ptr<VTCalendarView> calendar;
    std::shared_ptr<MonthCalendar::MonthCalendarView> month;

    void SetUp() override {
        CoreTestSupport::registerAppFonts();
        // Set before the calendar is made, so that whatever it derives from today starts at 1
        // January 2028.
        driver.clock().set(newYearsDay2028);
        calendar = UIKit::make<VTCalendarView>(UIKit::CGRect{0, 0, 390, 368});
        calendar->setDelegate(owner);
        // The calendar keeps the handler, so a strong capture would tie the listener's life to the
        // calendar's.
        std::weak_ptr<Owner> weakOwner = owner;
        calendar->setMonthUpdateHandler([weakOwner](Foundation::Date first) {
            if (auto o = weakOwner.lock())
                o->events.push_back("month " + text(first));
        });
        driver.load(calendar);
        driver.runLoop();
        month = descendant<MonthCalendar::MonthCalendarView>(calendar);
        // A fatal failure in SetUp skips the test body, so the tests can use month without
        // checking it.
        ASSERT_TRUE(month);
    }
    // What the slot schedule's header does each time its slots are loaded.
    void show(Foundation::Date shownMonth, std::vector<Foundation::Date> enabled) {
        // The order matters: enabling dates draws nothing by itself, and the reload then picks the
        // selection for the month already scrolled to.
        calendar->scrollToDate(shownMonth);
        calendar->enableDates(std::move(enabled));
        calendar->reloadMonthView();
        driver.runLoop();
    }
    // Returns a value, so it cannot use ASSERT: a missing cell is recorded as a failure and
    // answered with an empty look, which lets the test go on without touching a null pointer.
    DayLook lookOf(Foundation::Date date) {
        auto cell = dayCell(*month, date);
        EXPECT_TRUE(cell) << text(date);
        return cell ? look(cell) : DayLook{};
    }
    void tapRight() {
        ASSERT_TRUE(driver.tap("rightButton"));
        // Moves the virtual clock on so that paging can finish before the caller reads the new
        // month. A failed ASSERT above would leave this helper only, not the calling test.
        driver.advance(1);
    }
    UIKit::CGFloat alpha(const std::string& identifier) { return driver.find(identifier)->alpha(); }
};

TEST_F(CalendarViewTest, ReloadSelectsTheMonthsEarliestEnabledDateAndPagingSelectsTheNextMonths) {
    calendar->scrollToDate(day(2028, 1, 1));
    // An enabled date with a time of day enables its whole day.
    calendar->enableDates({day(2028, 1, 20, 14, 30), day(2028, 1, 3), day(2028, 2, 5)});
    driver.runLoop();
    EXPECT_TRUE(looksGreyed(lookOf(day(2028, 1, 3)), 0.4)); // nothing changes before the reload

    calendar->reloadMonthView();
    driver.runLoop();
    // The month with no enabled date yet told the delegate its 1st; the reload picks the 3rd,
    // the earliest of the month rather than the first of the list.
    EXPECT_EQ(owner->events, (std::vector<std::string>{"month 1/1", "select 1/1", "select 1/3"}));
    EXPECT_TRUE(looksSelected(lookOf(day(2028, 1, 3))));
    EXPECT_TRUE(looksEnabled(lookOf(day(2028, 1, 20))));
    // Greyed days come in two strengths: 0.4 for a day of the month shown that is not enabled, and
    // 0.2 for a day of a neighbouring month, enabled or not.
    EXPECT_TRUE(looksGreyed(lookOf(day(2028, 1, 4)), 0.4));
    EXPECT_TRUE(looksGreyed(lookOf(day(2027, 12, 31)), 0.2)); // the previous month's last days
    EXPECT_TRUE(looksGreyed(lookOf(day(2028, 2, 5)), 0.2));   // enabled, but not January's

    owner->events.clear();
    tapRight();
    // February's 5th was enabled before January's reload, and paging selects it without another
    // reload. The month handler is heard before the delegate.
    EXPECT_EQ(owner->events, (std::vector<std::string>{"month 2/1", "select 2/5"}));
    EXPECT_TRUE(looksSelected(lookOf(day(2028, 2, 5))));
    EXPECT_TRUE(looksGreyed(lookOf(day(2028, 2, 3)), 0.4));
}

TEST_F(CalendarViewTest, WithoutEnabledDatesDaysAreGreyedAndEachMonthTellsItsFirstDay) {
    show(day(2028, 1, 1), {});
    EXPECT_EQ(owner->events,
              (std::vector<std::string>{"month 1/1", "select 1/1"})); // the reload adds nothing
    const auto shown = month->visibleDates();
    for (const auto& entry : shown.monthDates) {
        const auto day = lookOf(entry.date);
        EXPECT_TRUE(looksGreyed(day, 0.4)) << text(entry.date);
        // The ring marks today whether or not the day is enabled, so 1 January has one on its
        // greyed cell and the other 30 days have none.
        EXPECT_EQ(day.ring, Foundation::Calendar::current().isDateInToday(entry.date) ? 1 : 0)
            << text(entry.date);
    }
    for (const auto& entry : shown.outdates)
        EXPECT_TRUE(looksGreyed(lookOf(entry.date), 0.2)) << text(entry.date);

    owner->events.clear();
    tapRight();
    EXPECT_EQ(owner->events, (std::vector<std::string>{"month 2/1", "select 2/1"}));
    // The delegate was told the 1st, yet its cell is not drawn as selected, since the day is not
    // enabled.
    EXPECT_TRUE(looksGreyed(lookOf(day(2028, 2, 1)), 0.4));
}

TEST_F(CalendarViewTest, ArrowsDimAtTheFirstAndLastMonthAndADimmedArrowGoesNowhere) {
    // Neither arrow is dimmed before the first scroll to a date.
    EXPECT_EQ(alpha("leftButton"), 1);
    EXPECT_EQ(alpha("rightButton"), 1);
    struct Case {
        Foundation::Date shown;
        UIKit::CGFloat left, right;
    };
    // Days inside a month show that the arrows follow the month and not the exact date: 15 January
    // dims the left one and 31 December the right one. The last case goes back to a middle month,
    // so a dimmed arrow must also recover.
    for (const Case& c : {Case{day(2028, 1, 15), 0.5, 1}, Case{day(2028, 6, 1), 1, 1},
                          Case{day(2028, 12, 31), 1, 0.5}, Case{day(2028, 5, 9), 1, 1}}) {
        calendar->scrollToDate(c.shown);
        EXPECT_EQ(alpha("leftButton"), c.left) << text(c.shown);
        EXPECT_EQ(alpha("rightButton"), c.right) << text(c.shown);
    }

    calendar->scrollToDate(day(2028, 1, 1));
    // Scrolling can report a month too, so the list is emptied after it and holds just what the
    // tap adds.
    owner->events.clear();
    ASSERT_TRUE(driver.tap("leftButton"));
    driver.advance(1);
    EXPECT_TRUE(owner->events.empty());
    calendar->scrollToDate(day(2028, 12, 1));
    owner->events.clear();
    tapRight();
    EXPECT_TRUE(owner->events.empty());
    EXPECT_EQ(month->visibleDates().monthDates.front().date, day(2028, 12, 1));
}

TEST_F(CalendarViewTest, ATapOnAGreyedDayChangesNothingAndTheNextEnabledTapRedrawsTheOldDate) {
    show(day(2028, 1, 1), {day(2028, 1, 3), day(2028, 1, 20)});
    owner->events.clear();
    // One day of January without slots, then one neighbour from each side, as the grid also shows
    // the end of December and the start of February.
    for (Foundation::Date greyed : {day(2028, 1, 4), day(2027, 12, 31), day(2028, 2, 2)}) {
        ASSERT_TRUE(driver.tap(dayCell(*month, greyed))) << text(greyed);
        driver.runLoop();
        EXPECT_TRUE(owner->events.empty()) << text(greyed);
        // The selection must still be visible after each greyed tap, not merely free of events.
        EXPECT_TRUE(looksSelected(lookOf(day(2028, 1, 3)))) << text(greyed);
        EXPECT_TRUE(looksGreyed(lookOf(day(2028, 1, 4)), 0.4));
    }

    ASSERT_TRUE(driver.tap(dayCell(*month, day(2028, 1, 20))));
    driver.runLoop();
    EXPECT_EQ(owner->events, (std::vector<std::string>{"select 1/20"}));
    // The tap was on the 20th, so going back to the enabled look needs a redraw of a cell other
    // than the one tapped.
    EXPECT_TRUE(looksEnabled(lookOf(day(2028, 1, 3))));
    EXPECT_TRUE(looksSelected(lookOf(day(2028, 1, 20))));
}

TEST_F(CalendarViewTest, ACellReusedAfterPagingIsNeverDrawnOrDescribedAsTheDayItShowedBefore) {
    // Tuesday the 4th sits in the grid's third column, which leaves the screen on paging.
    show(day(2028, 1, 1), {day(2028, 1, 4), day(2028, 2, 5)});
    ASSERT_TRUE(looksSelected(lookOf(day(2028, 1, 4))));
    // Keeps the cell object and not its date, so the same object can be examined after paging
    // under whatever day it then shows.
    auto fourth = dayCell(*month, day(2028, 1, 4));
    // A greyed tap: the 4th is deselected (its cell kept for a later redraw), nothing is drawn.
    ASSERT_TRUE(driver.tap(dayCell(*month, day(2028, 1, 5))));
    driver.runLoop();

    owner->events.clear();
    tapRight();
    ASSERT_EQ(owner->events, (std::vector<std::string>{"month 2/1", "select 2/5"}));
    // Asks the month view which day the kept cell now stands for. Without an answer the cell is
    // not in use and the rest would prove nothing, so the test stops there.
    const auto nowShows = month->cellState(*fourth);
    ASSERT_TRUE(nowShows) << "the cell should have been reused on February's page";
    ASSERT_FALSE(Foundation::Calendar::current().isDate(nowShows->date, day(2028, 1, 4)));
    const auto reused = look(fourth);
    EXPECT_EQ(reused.number, nowShows->text);
    EXPECT_TRUE(
        looksGreyed(reused, nowShows->dateBelongsTo == MonthCalendar::DateOwner::thisMonth ? 0.4 : 0.2))
        << "day " << reused.number;
    auto circle = withIdentifier(fourth, "tagView");
    // A cell now showing a neighbouring month's day is not reachable and has no description to
    // compare. If it is reachable, it must be a February day without slots, because the 5th is the
    // only one enabled and the cell was just found greyed.
    if (circle->isAccessibilityElement()) {
        EXPECT_EQ(circle->accessibilityLabel().find("January"), std::string::npos)
            << circle->accessibilityLabel();
        EXPECT_EQ(circle->accessibilityHint(),
                  VantraCore::localizedAccessibility("CALENDAR_SLOTS_DATE_UNAVAILABLE_AH"));
    }
    EXPECT_TRUE(looksSelected(lookOf(day(2028, 2, 5))));
}

TEST_F(CalendarViewTest, TwelveMonthsOfSixSundayFirstWeeksAcrossALeapFebruary) {
    calendar->scrollToDate(day(2028, 1, 1));
    // Drops the event of the first scroll, so the count at the end covers the taps alone.
    owner->events.clear();
    const auto calendarNow = Foundation::Calendar::current();
    std::vector<int> ownDays;
    for (int m = 0; m < 12; ++m) {
        if (m > 0)
            tapRight();
        const auto shown = month->visibleDates();
        ASSERT_FALSE(shown.monthDates.empty());
        ownDays.push_back(int(shown.monthDates.size()));
        // Six weeks of seven days make 42 cells. January 2028 begins on a Saturday, so it has 6
        // days of December, its own 31 and 5 of February.
        EXPECT_EQ(shown.indates.size() + shown.monthDates.size() + shown.outdates.size(), 42u);
        // A month that begins on a Sunday, as October 2028 does, may have no leading days, and its
        // own 1st is then the first cell. Weekday 1 is Sunday.
        const auto first = shown.indates.empty() ? shown.monthDates.front() : shown.indates.front();
        EXPECT_EQ(calendarNow.component(Foundation::CalendarComponent::weekday, first.date), 1) << m;
    }
    EXPECT_EQ(ownDays, (std::vector<int>{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}));
    tapRight(); // December is the last month of the range
    EXPECT_EQ(month->visibleDates().monthDates.front().date, day(2028, 12, 1));
    // Twelve months need eleven moves, so the extra tap in December must not have reported a
    // month.
    EXPECT_EQ(std::count_if(owner->events.begin(), owner->events.end(),
                            [](const std::string& e) { return e.starts_with("month "); }),
              11);
}

TEST_F(CalendarViewTest, TheWeekRowShowsSevenEqualColumnsAndCanBeRelabelled) {
    auto week = descendant<VantraCore::VTCalendarWeekView>(calendar);
    ASSERT_TRUE(week);
    auto stack = descendant<UIKit::UIStackView>(week);
    // Reads the texts in column order and checks each column as it goes, so the widths and the
    // silence towards VoiceOver are tested again after relabelling. Widths are compared with the
    // first column's, with 0.01 allowed for rounding.
    auto labels = [&] {
        std::vector<std::string> texts;
        for (const auto& view : stack->arrangedSubviews()) {
            auto label = std::dynamic_pointer_cast<UIKit::UILabel>(view);
            texts.push_back(label->text().value_or(""));
            EXPECT_FALSE(label->isAccessibilityElement());
            EXPECT_NEAR(view->frame().width(), stack->arrangedSubviews().front()->frame().width(), 0.01);
        }
        return texts;
    };
    EXPECT_EQ(labels(), (std::vector<std::string>{"S", "M", "T", "W", "T", "F", "S"}));
    EXPECT_EQ(week->frame().width(), month->frame().width());
    // Margins of 24 on both sides leave 390 - 48 = 342 points of width, and 84 + 284 = 368 reaches
    // the bottom of the view.
    EXPECT_EQ(month->frame(), (UIKit::CGRect{24, 84, 342, 284}));

    week->setWeekList({"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"});
    driver.runLoop();
    EXPECT_EQ(labels(), (std::vector<std::string>{"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"}));
    // Counts subviews rather than arranged ones, because a view taken out of a stack's arranged
    // list can remain a subview; old labels left behind would make this 14.
    EXPECT_EQ(stack->subviews().size(), 7u); // the old labels are gone
}

TEST_F(CalendarViewTest, ArrowsAreLabelledButtonsAndTheViewIsReleasedWithItsScreen) {
    auto left = driver.find("leftButton");
    EXPECT_EQ(left->accessibilityLabel(), VantraCore::localizedAccessibility("LEFT_BUTTON_AL"));
    EXPECT_EQ(left->accessibilityHint(), VantraCore::localizedAccessibility("LEFT_BUTTON_AH"));
    EXPECT_EQ(driver.find("rightButton")->accessibilityLabel(), "Next month");
    EXPECT_TRUE(UIKit::contains(left->accessibilityTraits(), UIKit::UIAccessibilityTraits::button));
    // Counted from the right edge: 390 less 24, 44, 64 and the button's own 44 puts its left side
    // at x 214.
    EXPECT_EQ(left->frame(), (UIKit::CGRect{390 - 24 - 44 - 64 - 44, 10, 44, 44}));

    // Dates are shown and one is selected first, so the release is tested on a calendar that has
    // been in use.
    show(day(2028, 1, 1), {day(2028, 1, 3)});
    std::weak_ptr<VTCalendarView> weak = calendar;
    driver.load(nullptr);
    // The screen, the fixture's calendar and its month view all have to let go before the check.
    // If the weak pointer still held something then, a callback or a child view would be keeping
    // the calendar alive.
    calendar.reset();
    month.reset();
    driver.runLoop();
    EXPECT_TRUE(weak.expired());
}

TEST_F(CalendarViewTest, MatchesItsGolden) {
    // Gives the picture one selected day, the 3rd, two enabled ones and greyed days around them,
    // with today's ring on the 1st.
    show(day(2028, 1, 1), {day(2028, 1, 20), day(2028, 1, 3), day(2028, 1, 27)});
    // The path starts from the source directory, so the test does not depend on where it is run.
    auto match = driver.matchesGolden(TestSupport::sourceDirectory() /
                                      "Tests/VantraCoreViews/golden/VTCalendarView.png");
    EXPECT_TRUE(match.matches) << match.message;
}

} // namespace
