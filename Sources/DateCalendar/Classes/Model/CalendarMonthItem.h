#pragma once
// One cell of a month grid: the day it shows, whether it belongs to the month before or after,
// and whether it was today when the cell was made.

#include "Foundation/Date.h"

#include <optional>
#include <string>

namespace DateCalendar {

struct CalendarMonthItem {
    std::string day;   // no leading zero
    std::string month; // 1-12 as text, no leading zero
    std::string year;
    Foundation::Date date;
    bool isGrayedOut = false;
    bool isToday = false;
    std::optional<std::string> note;

    bool operator==(const CalendarMonthItem&) const = default;
};

} // namespace DateCalendar
