#pragma once
// The range and grid of a month calendar, asked for at every load: first and last date, rows per
// month, calendar, in- and out-date generation, first day of the week.

#include "Foundation/Calendar.h"
#include "MonthCalendar/MonthGrid.h"

namespace MonthCalendar {

struct MonthCalendarConfiguration {
    Foundation::Date startDate;
    Foundation::Date endDate;
    int numberOfRows = 6;
    Foundation::Calendar calendar = Foundation::Calendar::current();
    InDateCellGeneration generateInDates = InDateCellGeneration::forAllMonths;
    OutDateCellGeneration generateOutDates = OutDateCellGeneration::tillEndOfGrid;
    int firstDayOfWeek = 1; // Sunday
    bool hasStrictBoundaries = false;
};

} // namespace MonthCalendar
