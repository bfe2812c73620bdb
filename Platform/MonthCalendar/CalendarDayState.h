#pragma once
// What the month calendar hands over with each day: its text (day of the month), date (start of
// the day), which month of the grid it belongs to, whether it is selected, and its grid place.

#include "Foundation/Date.h"

#include <string>

namespace MonthCalendar {

enum class DateOwner { previousMonthWithinBoundary, thisMonth, followingMonthWithinBoundary };

struct CalendarDayState {
    std::string text;
    Foundation::Date date;
    DateOwner dateBelongsTo = DateOwner::thisMonth;
    bool isSelected = false;
    int row = 0;    // week of the grid, from 0
    int column = 0; // day of the week in grid order, from 0
    bool operator==(const CalendarDayState&) const = default;
};

} // namespace MonthCalendar
