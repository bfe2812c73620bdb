#pragma once
// The days one month shows in a grid of weeks: the month's own days, preceded by the previous
// month's last days up to the first weekday (in-dates) and followed by the next month's first
// days to the end of the grid (out-dates).

#include "Foundation/Calendar.h"
#include "MonthCalendar/CalendarDayState.h"

#include <vector>

namespace MonthCalendar {

enum class InDateCellGeneration { forAllMonths, off };
enum class OutDateCellGeneration { tillEndOfRow, tillEndOfGrid, off };

struct MonthGrid {
    Foundation::Date monthStart; // the 1st at the start of the day
    std::vector<CalendarDayState> days;
    int leadingCount = 0;
    int ownCount = 0;

    // `rows` weeks at most when out-dates fill the grid; weekday 1 is Sunday.
    static MonthGrid make(const Foundation::Calendar& calendar, Foundation::Date anyDateInMonth,
                          int firstWeekday, int rows, InDateCellGeneration inDates,
                          OutDateCellGeneration outDates);
};

} // namespace MonthCalendar
