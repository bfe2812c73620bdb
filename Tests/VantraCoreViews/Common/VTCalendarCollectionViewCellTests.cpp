// The calendar day cell: its looks, the day's ordinal suffix and what VoiceOver hears for days
// before, on and after today, of the month shown or a neighbouring one.

#include "AppTestSupport/CalendarViewTestSupport.h"
#include "AppTestSupport/CoreTestSupport.h"

#include "Foundation/Testing/VirtualClock.h"
#include "UIKit/Testing/TestDriver.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

#include <gtest/gtest.h>

namespace {

using namespace CalendarTesting;
using MonthCalendar::CalendarDayState;
using MonthCalendar::DateOwner;
using VantraCore::VantraColor;
using VantraCore::VTCalendarCollectionViewCell;

// Hosts a single cell without a calendar around it, so the tests set its state by hand. The clock
// stands at 15 January 2028, and which days count as past, today or later follows from that.
struct DayCellTest : ::testing::Test {
    UIKit::TestDriver driver;
    std::shared_ptr<VTCalendarCollectionViewCell> cell;

    void SetUp() override {
        CoreTestSupport::registerAppFonts();
        // Fourteen days of 86400 seconds after the 1st give the 15th, which leaves earlier and
        // later days in the same month to test.
        driver.clock().set(newYearsDay2028 + 14 * 86400); // Saturday 15 January 2028
        auto host = UIKit::make<UIKit::UIView>(UIKit::CGRect{0, 0, 390, 100});
        cell = UIKit::make<VTCalendarCollectionViewCell>(UIKit::CGRect{0, 0, 48, 47});
        host->addSubview(cell);
        driver.load(host);
        driver.runLoop();
    }
    // This one view carries the fill, the ring and the spoken description, so most checks go
    // through it.
    std::shared_ptr<UIKit::UIView> circle() { return withIdentifier(cell, "tagView"); }
    // What the calendar does for a day: its number, then its spoken description.
    void describe(Foundation::Date date, DateOwner owner, bool enabled, bool selected) {
        CalendarDayState state;
        state.date = date;
        // The number is taken from the date itself, 21 January giving "21", so the two cannot
        // disagree in a test.
        state.text = std::to_string(
            Foundation::Calendar::current().component(Foundation::CalendarComponent::day, date));
        state.dateBelongsTo = owner;
        state.isSelected = selected;
        cell->setTagName(state.text);
        cell->setupForVoiceover(enabled, state);
    }
};

TEST_F(DayCellTest, SelectedFilledTodayRingedAndNumberColourAssignable) {
    EXPECT_TRUE(
        UIKit::sameColor(look(cell).text, VantraColor::primary())); // the initial greyLight is not applied
    cell->setTagName("9");
    EXPECT_EQ(look(cell).number, "9");
    cell->setTagNameTextColor(greyDark(0.4));
    EXPECT_TRUE(UIKit::sameColor(look(cell).text, greyDark(0.4)));

    // With the second argument left out the day is not treated as today, hence the ring of 0
    // below.
    cell->updateCellStatus(true);
    driver.runLoop();
    EXPECT_TRUE(looksSelected(look(cell)));
    EXPECT_EQ(circle()->frame().size, (UIKit::CGSize{40, 40}));
    EXPECT_EQ(circle()->frame().minY(), 0);
    // A radius of 20 is half of the 40 point side, which makes the square a full circle.
    EXPECT_EQ(circle()->layer()->cornerRadius(), 20);
    EXPECT_TRUE(circle()->clipsToBounds());
    EXPECT_EQ(look(cell).ring, 0);

    cell->updateCellStatus(false, true);
    // Turning selection off has to bring back the plain enabled look, not just add today's ring.
    EXPECT_TRUE(looksEnabled(look(cell)));
    EXPECT_EQ(look(cell).ring, 1);
    EXPECT_EQ(circle()->layer()->borderColor(), VantraColor::coolGrey()->cgColor());
    cell->updateCellStatus(true, true);
    EXPECT_EQ(look(cell).ring, 1); // today keeps its ring when selected

    cell->highlightDefaultCellStatus(true);
    EXPECT_TRUE(UIKit::sameColor(circle()->backgroundColor(), VantraColor::accent()));
    // The 0.6 is the view's own alpha, so the background above is still compared with the plain
    // accent colour.
    EXPECT_FLOAT_EQ(circle()->alpha(), 0.6);
    EXPECT_EQ(look(cell).ring, 1); // the highlight leaves the ring alone
}

// The teens are the trap here: 11, 12 and 13 take "th" although they end in 1, 2 and 3, while 21,
// 22, 23 and 31 follow their last digit again.
TEST_F(DayCellTest, OrdinalSuffixes) {
    for (const auto& [dayOfMonth, dayText] : std::vector<std::pair<int, std::string>>{{1, "1st"},
                                                                                      {2, "2nd"},
                                                                                      {3, "3rd"},
                                                                                      {4, "4th"},
                                                                                      {11, "11th"},
                                                                                      {12, "12th"},
                                                                                      {13, "13th"},
                                                                                      {21, "21st"},
                                                                                      {22, "22nd"},
                                                                                      {23, "23rd"},
                                                                                      {31, "31st"}}) {
        // All of March 2028 lies after the fixture's today, so each of these days gets a label; a
        // past day would not be reachable.
        describe(day(2028, 3, dayOfMonth), DateOwner::thisMonth, true, false);
        const std::string label = circle()->accessibilityLabel();
        // The leading space anchors the ordinal: without it a search for "1st" would also succeed
        // inside "21st March, 2028".
        EXPECT_NE(label.find(" " + dayText + " March, 2028"), std::string::npos) << label;
    }
}

TEST_F(DayCellTest, VoiceOverReachesTodayAndLaterDaysOfTheMonthShownOnly) {
    // Hints are looked up by key, so rewording them does not break the test, while the labels
    // below are spelled out in full.
    const std::string available = VantraCore::localizedAccessibility("CALENDAR_SLOTS_DATE_AVAILABLE_AH");
    const std::string unavailable = VantraCore::localizedAccessibility("CALENDAR_SLOTS_DATE_UNAVAILABLE_AH");
    const std::string chosen = VantraCore::localizedAccessibility("CALENDAR_SLOTS_SELECTED_DATE_AH");
    struct Case {
        const char* name;
        Foundation::Date date;
        DateOwner owner;
        bool enabled, selected;
        std::string label, hint; // empty label: not reachable
    };
    const std::string today = "Today, Saturday 15th January, 2028";
    const std::string later = "Friday 21st January, 2028";
    // A day is reachable when it belongs to the month shown and is not before today. Being enabled
    // changes just the hint, so a day without slots is still read out as unavailable. The last row
    // has today's own date but a neighbouring month as owner, and stays silent even though it is
    // enabled and selected.
    for (const Case& c : std::vector<Case>{
             {"today", day(2028, 1, 15), DateOwner::thisMonth, true, false, today, available},
             {"today selected", day(2028, 1, 15), DateOwner::thisMonth, true, true, today, chosen},
             {"today not enabled", day(2028, 1, 15), DateOwner::thisMonth, false, false, today, unavailable},
             {"later", day(2028, 1, 21), DateOwner::thisMonth, true, false, later, available},
             {"later selected", day(2028, 1, 21), DateOwner::thisMonth, true, true, later, chosen},
             {"later not enabled", day(2028, 1, 21), DateOwner::thisMonth, false, false, later, unavailable},
             {"past", day(2028, 1, 14), DateOwner::thisMonth, true, false, "", ""},
             {"past selected", day(2028, 1, 14), DateOwner::thisMonth, true, true, "", ""},
             {"other month", day(2028, 2, 2), DateOwner::followingMonthWithinBoundary, true, false, "", ""},
             {"other month selected", day(2028, 2, 2), DateOwner::followingMonthWithinBoundary, true, true,
              "", ""},
             {"today as a neighbour", day(2028, 1, 15), DateOwner::previousMonthWithinBoundary, true, true,
              "", ""},
         }) {
        // Each case follows a reachable one, so a stale description would show.
        describe(day(2028, 1, 20), DateOwner::thisMonth, true, false);
        describe(c.date, c.owner, c.enabled, c.selected);
        // The circle alone speaks for the day; if the cell or the number label were elements too,
        // VoiceOver would stop at the same day more than once.
        EXPECT_FALSE(cell->isAccessibilityElement()) << c.name;
        EXPECT_FALSE(withIdentifier(cell, "tagNameLabel")->isAccessibilityElement()) << c.name;
        EXPECT_EQ(circle()->isAccessibilityElement(), !c.label.empty()) << c.name;
        // VoiceOver does not read a view that is not an element, so label and hint are left
        // unchecked for unreachable days.
        if (c.label.empty())
            continue;
        EXPECT_EQ(circle()->accessibilityLabel(), c.label) << c.name;
        EXPECT_EQ(circle()->accessibilityHint(), c.hint) << c.name;
        // Compared for equality, so a selected day has no extra trait: its selection is told by
        // the hint.
        EXPECT_EQ(circle()->accessibilityTraits(), UIKit::UIAccessibilityTraits::button) << c.name;
    }
}

} // namespace
