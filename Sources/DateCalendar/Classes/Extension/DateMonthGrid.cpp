/*
 * Builds a month page from three runs of cells: the tail of the previous month, the month itself
 * and the head of the next. The weekday of the first sets the length of the leading run, and the
 * trailing run fills what remains of the fixed total.
 */
#include "DateCalendar/Classes/Extension/DateMonthGrid.h"

#include "DateCalendar/Classes/Extension/DateComparisons.h"
#include "DateCalendar/Classes/Extension/DateMonthArithmetic.h"

#include <algorithm>

using namespace Foundation;

namespace DateCalendar {

namespace {

// Six rows of seven: a 31-day month that starts on a Saturday has 6 leading cells and needs 37,
// more than five rows hold.
constexpr int gridCells = 42;

int numberOfLeadingCells(Date date) {
    const auto weekday = indexOfWeekDay(startDateOfMonth(date));
    // Sunday is 1 and needs no leading cell; a month starting on Wednesday, 4, needs 3.
    return weekday ? *weekday - 1 : 0;
}

int getNumberOfFutureDatesRequired(Date date) {
    // March 2027 starts on a Monday: 1 leading cell and 31 days leave 10 to fill.
    return std::max(gridCells - (numberOfLeadingCells(date) + numberOfDaysInMonth(date)), 0);
}

} // namespace

CalendarMonthItem createCalendarItem(Date date, bool isGrayedOut) {
    return {get(date, Calendar::Component::day),
            get(date, Calendar::Component::month),
            get(date, Calendar::Component::year),
            date,
            isGrayedOut,
            isToday(date),
            std::nullopt};
}

std::vector<CalendarMonthItem> getPreviousMonthDates(Date date) {
    const int count = numberOfLeadingCells(date);
    std::vector<CalendarMonthItem> cells(static_cast<std::size_t>(count));
    auto day = startDateOfMonth(date);
    // Filled from the back, because the walk goes backwards from the first: the last cell gets the
    // day just before it, and the result still reads in date order.
    for (int i = count - 1; i >= 0; --i) {
        day = previousDate(day);
        cells[static_cast<std::size_t>(i)] = createCalendarItem(day);
    }
    return cells;
}

std::vector<CalendarMonthItem> getSelectedMonthDates(Date date) {
    std::vector<CalendarMonthItem> cells;
    const int count = numberOfDaysInMonth(date);
    auto day = startDateOfMonth(date);
    for (int i = 0; i < count; ++i) {
        // The first cell is the first of the month itself, so stepping starts with the second.
        if (i > 0)
            day = nextDate(day);
        cells.push_back(createCalendarItem(day, false));
    }
    return cells;
}

std::vector<CalendarMonthItem> getNextMonthDates(Date date) {
    std::vector<CalendarMonthItem> cells;
    // Starts on the month's last day, so the first step lands on the first of the next month.
    auto day = endDateOfMonth(date);
    for (int i = getNumberOfFutureDatesRequired(date); i > 0; --i) {
        day = nextDate(day);
        cells.push_back(createCalendarItem(day));
    }
    return cells;
}

std::vector<CalendarMonthItem> getAllDatesForSelectedMonth(Date date) {
    auto cells = getPreviousMonthDates(date);
    auto month = getSelectedMonthDates(date);
    auto next = getNextMonthDates(date);
    cells.insert(cells.end(), month.begin(), month.end());
    cells.insert(cells.end(), next.begin(), next.end());
    return cells;
}

} // namespace DateCalendar
