/*
 * Checks stepping by days, months and years, the 42-cell month grid, and comparisons of dates with
 * the current time. The fixture sets an en_US locale and stops the clock at 13:00 on 15 December
 * 2026, so "today" and the week's first day are fixed. Inputs are built by day() in the device's
 * zone, and text() turns results into short strings, with "none" for a missing date. Tests for
 * other calendars lay a second locale override over the fixture's.
 */
#include "DateCalendar/Classes/Extension/DateComparisons.h"
#include "DateCalendar/Classes/Extension/DateMonthArithmetic.h"
#include "DateCalendar/Classes/Extension/DateMonthGrid.h"
#include "Foundation/Locale.h"
#include "Foundation/Testing/VirtualClock.h"

#include <gtest/gtest.h>

using namespace DateCalendar;
using namespace Foundation;

namespace {

// A moment in the device's zone (America/New_York in tests).
Date day(int year, int month, int dayOfMonth, int hour = 0) {
    DateComponents c;
    c.year = year;
    c.month = month;
    c.day = dayOfMonth;
    c.hour = hour;
    // The Gregorian calendar is named outright so that a year means the same under a Buddhist or
    // Japanese device locale. The result is dereferenced unchecked, so callers must pass dates
    // that exist.
    return *Calendar(Calendar::Identifier::gregorian).date(c);
}

// Parts are read through the device's calendar and come without padding, as in "2027-1-15 9h", so
// expected strings with Gregorian years hold only under a Gregorian locale.
std::string text(std::optional<Date> date) {
    if (!date)
        return "none";
    return get(*date, Calendar::Component::year) + "-" + get(*date, Calendar::Component::month) + "-" +
           get(*date, Calendar::Component::day) + " " + get(*date, Calendar::Component::hour) + "h";
}

class MonthArithmetic : public ::testing::Test {
protected:
    ScopedLocaleOverride locale_{Locale("en_US")};
    std::shared_ptr<VirtualClock> clock_ =
        std::make_shared<VirtualClock>(day(2026, 12, 15, 13).timeIntervalSince1970());
    // Must stay declared after clock_, because members are initialised in declaration order and
    // this one takes the clock.
    ScopedClockOverride override_{clock_};
};

} // namespace

TEST_F(MonthArithmetic, StepsAcrossYearEndsAndLeapYears) {
    // A day the target month lacks is cut to its last day, so 31 January 2024 plus one month is 29
    // February. Negative counts give no date, while zero keeps the date. Steps keep the hour, but
    // month starts and ends fall at midnight. The step into 14 March 2027 crosses a 23-hour day
    // and still lands on noon, where adding 24 hours would give 13h.
    const std::tuple<const char*, std::optional<Date>, const char*> cases[] = {
        {"add a month over the year end", dateByAddingMonth(day(2026, 12, 15, 9), 1), "2027-1-15 9h"},
        {"remove a month over the year start", dateByRemovingMonth(day(2027, 1, 15, 9), 1), "2026-12-15 9h"},
        {"Jan 31 + 1 month, leap year", dateByAddingMonth(day(2024, 1, 31), 1), "2024-2-29 0h"},
        {"Jan 31 + 1 month, common year", dateByAddingMonth(day(2027, 1, 31), 1), "2027-2-28 0h"},
        {"Mar 31 - 1 month", dateByRemovingMonth(day(2024, 3, 31), 1), "2024-2-29 0h"},
        {"Nov 30 + 14 months", dateByAddingMonth(day(2026, 11, 30), 14), "2028-1-30 0h"},
        {"Feb 29 + 1 year", dateByAddingYear(day(2024, 2, 29), 1), "2025-2-28 0h"},
        {"Feb 29 + 4 years", dateByAddingYear(day(2024, 2, 29), 4), "2028-2-29 0h"},
        {"Feb 29 - 1 year", dateByRemovingYear(day(2024, 2, 29), 1), "2023-2-28 0h"},
        {"0 months", dateByAddingMonth(day(2026, 5, 5, 7), 0), "2026-5-5 7h"},
        {"negative months", dateByAddingMonth(day(2026, 5, 5), -1), "none"},
        {"negative removal", dateByRemovingMonth(day(2026, 5, 5), -1), "none"},
        {"negative years", dateByRemovingYear(day(2026, 5, 5), -1), "none"},
        {"start of a leap February", startDateOfMonth(day(2024, 2, 17, 15)), "2024-2-1 0h"},
        {"end of a leap February", endDateOfMonth(day(2024, 2, 17, 15)), "2024-2-29 0h"},
        {"end of a common February", endDateOfMonth(day(2023, 2, 1)), "2023-2-28 0h"},
        {"end of December", endDateOfMonth(day(2026, 12, 31, 23)), "2026-12-31 0h"},
        {"the day after New Year's Eve", nextDate(day(2026, 12, 31, 10)), "2027-1-1 10h"},
        {"the day before March 1, leap year", previousDate(day(2024, 3, 1, 10)), "2024-2-29 10h"},
        {"across the spring DST change", nextDate(day(2027, 3, 13, 12)), "2027-3-14 12h"},
    };
    for (const auto& [name, result, expected] : cases)
        EXPECT_EQ(text(result), expected) << name;

    EXPECT_EQ(numberOfDaysInMonth(day(2024, 2, 10)), 29);
    // Century years are leap years only when divisible by 400, so 2100 has 28 days and 2000 has
    // 29.
    EXPECT_EQ(numberOfDaysInMonth(day(2100, 2, 10)), 28);
    EXPECT_EQ(numberOfDaysInMonth(day(2000, 2, 10)), 29);
    EXPECT_EQ(get(day(2026, 3, 5), Calendar::Component::day), "5");
    EXPECT_EQ(indexOfWeekDay(day(2027, 3, 5)), 6); // a Friday
}

TEST_F(MonthArithmetic, GridsHaveFortyTwoCellsWithSundayFirst) {
    struct Case {
        Date month;
        // Weekdays count from 1 for Sunday, so leading is startDay - 1 and trailing fills up to
        // 42. For February 2024, 5 gives 4 leading cells, and 42 - 4 - 29 = 9.
        int startDay, leading, days, trailing;
    };
    const Case cases[] = {
        {day(2024, 9, 20), 1, 0, 30, 12}, // begins on a Sunday
        {day(2026, 2, 14), 1, 0, 28, 14}, // a 28-day February beginning on a Sunday
        {day(2025, 3, 31), 7, 6, 31, 5},  // 31 days beginning on a Saturday
        {day(2024, 2, 29), 5, 4, 29, 9},  // a leap February beginning on a Thursday
        {day(2026, 12, 15), 3, 2, 31, 9}, // the year's end
    };
    for (const auto& c : cases) {
        const auto label = text(c.month);
        EXPECT_EQ(startDayOfMonth(c.month), c.startDay) << label;
        const auto leading = getPreviousMonthDates(c.month);
        const auto days = getSelectedMonthDates(c.month);
        const auto trailing = getNextMonthDates(c.month);
        // Fatal checks, because the front and back accesses below need cells to exist. Trailing
        // cells are never missing: at most 6 leading cells and 31 days leave at least 5.
        ASSERT_EQ(leading.size(), std::size_t(c.leading)) << label;
        ASSERT_EQ(days.size(), std::size_t(c.days)) << label;
        ASSERT_EQ(trailing.size(), std::size_t(c.trailing)) << label;
        const auto all = getAllDatesForSelectedMonth(c.month);
        ASSERT_EQ(all.size(), 42u) << label;
        // Walking the whole grid also catches a gap or repeat where two months join. As nextDate
        // keeps the hour, the midnight check on the first cell then holds for the rest.
        for (std::size_t i = 1; i < all.size(); ++i)
            EXPECT_EQ(all[i].date, nextDate(all[i - 1].date)) << label << " cell " << i;
        for (const auto& cell : leading)
            EXPECT_TRUE(cell.isGrayedOut);
        for (const auto& cell : trailing)
            EXPECT_TRUE(cell.isGrayedOut);
        EXPECT_FALSE(days.front().isGrayedOut);
        EXPECT_EQ(days.front().day, "1") << label;
        EXPECT_EQ(days.back().day, std::to_string(c.days)) << label;
        // A month that begins on a Sunday has no leading cells.
        if (!leading.empty()) {
            EXPECT_EQ(nextDate(leading.back().date), days.front().date) << label;
        }
        EXPECT_EQ(trailing.front().day, "1") << label;
        EXPECT_EQ(all.front().date, Calendar::current().startOfDay(all.front().date)) << label;
    }
    // Today is marked; the December grid holds December 15.
    const auto december = getSelectedMonthDates(day(2026, 12, 1));
    // Index 14 is the 15th, the day on the virtual clock.
    EXPECT_TRUE(december[14].isToday);
    EXPECT_FALSE(december[13].isToday);
    EXPECT_EQ(december[0].month, "12");
    EXPECT_EQ(december[0].year, "2026");
}

TEST_F(MonthArithmetic, ComparisonsAgainstNow) {
    // Now: Tuesday 2026-12-15 13:00.
    EXPECT_TRUE(isToday(day(2026, 12, 15, 1)));
    // Only 14 hours back, yet yesterday: calendar days count, not 24-hour spans.
    EXPECT_TRUE(isYesterday(day(2026, 12, 14, 23)));
    EXPECT_TRUE(isTomorrow(day(2026, 12, 16)));
    EXPECT_TRUE(isThisWeek(day(2026, 12, 13))); // Sunday starts the week in en_US
    EXPECT_TRUE(isLastWeek(day(2026, 12, 12)));
    EXPECT_TRUE(isNextWeek(day(2026, 12, 20)));
    // Likewise 47 days ahead is still next month.
    EXPECT_TRUE(isNextMonth(day(2027, 1, 31))); // over the year end
    EXPECT_TRUE(isLastMonth(day(2026, 11, 1)));
    EXPECT_TRUE(isThisMonth(day(2026, 12, 31)));
    EXPECT_TRUE(isNextYear(day(2027, 6, 1)));
    EXPECT_TRUE(isLastYear(day(2025, 1, 1)));
    EXPECT_TRUE(isThisYear(day(2026, 1, 1)));
    EXPECT_FALSE(isSameMonth(day(2026, 12, 1), day(2025, 12, 1)));
    EXPECT_TRUE(isSameDay(day(2026, 3, 3, 1), day(2026, 3, 3, 23)));
    EXPECT_FALSE(isSameWeek(day(2026, 12, 12), day(2026, 12, 13)));
    // The first date is described as seen from the second.
    EXPECT_EQ(timeElapsed(day(2026, 12, 18, 13), day(2026, 12, 15, 13)), "in 3 days");
    EXPECT_EQ(timeElapsed(day(2026, 12, 15, 11), day(2026, 12, 15, 13)), "2 hours ago");

    CalendarMonthItem a{"1", "2", "2026", day(2026, 2, 1), false, false, std::nullopt};
    auto b = a;
    EXPECT_EQ(a, b);
    // The note takes part in equality, so changing it alone makes the items differ.
    b.note = "busy";
    EXPECT_NE(a, b);
}

TEST_F(MonthArithmetic, NonGregorianDeviceCalendarsKeepTheSameMonths) {
    const auto march2018 = day(2018, 3, 20, 9); // Heisei 30 in the Japanese calendar
    for (const char* device : {"th_TH@calendar=buddhist", "ja_JP@calendar=japanese"}) {
        ScopedLocaleOverride locale{Locale(device)};
        // The expected dates come from day(), which ignores the device calendar, so equality means
        // the same moments.
        EXPECT_EQ(startDateOfMonth(march2018), day(2018, 3, 1)) << device;
        EXPECT_EQ(endDateOfMonth(march2018), day(2018, 3, 31)) << device;
        EXPECT_EQ(getAllDatesForSelectedMonth(march2018).size(), 42u) << device;
    }
    ScopedLocaleOverride thai{Locale("th_TH@calendar=buddhist")};
    // Reading a component does follow the device calendar: 2018 + 543 = 2561.
    EXPECT_EQ(get(march2018, Calendar::Component::year), "2561");
}
