#pragma once
// A month laid out as 42 cells, six weeks of seven days with Sunday in the first column: the
// trailing days of the previous month (grayed out), the month's own days, then the first days of
// the next month (grayed out). Every cell's date is at the start of its day.

#include "DateCalendar/Classes/Model/CalendarMonthItem.h"

#include <vector>

namespace DateCalendar {

std::vector<CalendarMonthItem> getAllDatesForSelectedMonth(Foundation::Date date);
std::vector<CalendarMonthItem> getPreviousMonthDates(Foundation::Date date);
std::vector<CalendarMonthItem> getSelectedMonthDates(Foundation::Date date);
std::vector<CalendarMonthItem> getNextMonthDates(Foundation::Date date);
CalendarMonthItem createCalendarItem(Foundation::Date date, bool isGrayedOut = true);

} // namespace DateCalendar
