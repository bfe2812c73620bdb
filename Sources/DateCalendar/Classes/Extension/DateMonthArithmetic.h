#pragma once
// Month boundaries and steps by days, months and years in the device's calendar (read afresh at
// each call, so it follows the locale's calendar, zone and week rules). Month and year steps
// clamp to the end of the month (Jan 31 + 1 month = the last day of February).

#include "Foundation/Calendar.h"
#include "Foundation/Date.h"

#include <optional>
#include <string>

namespace DateCalendar {

// The first day of the date's month at the start of the day.
Foundation::Date startDateOfMonth(Foundation::Date date);
// The last day of the date's month at the start of the day.
Foundation::Date endDateOfMonth(Foundation::Date date);
// 0 when the calendar cannot tell.
int numberOfDaysInMonth(Foundation::Date date);
// One day earlier or later, same time of day.
Foundation::Date previousDate(Foundation::Date date);
Foundation::Date nextDate(Foundation::Date date);
// date(byAddingMonth:) and friends: nil for a negative count; 0 gives the date itself.
std::optional<Foundation::Date> dateByAddingMonth(Foundation::Date date, int months);
std::optional<Foundation::Date> dateByRemovingMonth(Foundation::Date date, int months);
std::optional<Foundation::Date> dateByAddingYear(Foundation::Date date, int years);
std::optional<Foundation::Date> dateByRemovingYear(Foundation::Date date, int years);
// 1 is Sunday, 7 Saturday, whatever the locale's first weekday.
std::optional<int> indexOfWeekDay(Foundation::Date date);
// The weekday of the month's first day; 0 when the calendar cannot tell.
int startDayOfMonth(Foundation::Date date);
// The component as decimal text without leading zeros ("5", not "05").
std::string get(Foundation::Date date, Foundation::Calendar::Component component);

} // namespace DateCalendar
