#pragma once
// Whether a date lies today, in this (or the last or next) week, month or year, or in the same
// unit as another date, in the device's calendar; and a date described relative to another in
// words ("in 3 days"). "Now" is the moment of the call.

#include "Foundation/Date.h"

#include <string>

namespace DateCalendar {

bool isYesterday(Foundation::Date date);
bool isToday(Foundation::Date date);
bool isTomorrow(Foundation::Date date);

bool isLastWeek(Foundation::Date date);
bool isThisWeek(Foundation::Date date);
bool isNextWeek(Foundation::Date date);
bool isSameWeek(Foundation::Date date, Foundation::Date as);

bool isLastMonth(Foundation::Date date);
bool isThisMonth(Foundation::Date date);
bool isNextMonth(Foundation::Date date);
bool isSameMonth(Foundation::Date date, Foundation::Date as);

bool isLastYear(Foundation::Date date);
bool isThisYear(Foundation::Date date);
bool isNextYear(Foundation::Date date);
bool isSameYear(Foundation::Date date, Foundation::Date as);

bool isSameDay(Foundation::Date date, Foundation::Date as);

// The phrase for `date` as seen from `relativeTo`, units in full words, in the current locale.
std::string timeElapsed(Foundation::Date date, Foundation::Date relativeTo);

} // namespace DateCalendar
