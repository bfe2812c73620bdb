#pragma once
// Calendar fields of a date (year, month 1–12, day, hour...), any of which may be absent: the
// input of Calendar::date(from:) and the result of Calendar::dateComponents.

#include "Foundation/TimeZone.h"

#include <optional>

namespace Foundation {

// Spelled Calendar::Component by callers.
enum class CalendarComponent {
    era,
    year,
    month,
    day,
    hour,
    minute,
    second,
    nanosecond,
    weekday,
    weekdayOrdinal,
    quarter,
    weekOfMonth,
    weekOfYear,
    yearForWeekOfYear
};

struct DateComponents {

    std::optional<TimeZone> timeZone;
    std::optional<int> era, year, month, day, hour, minute, second, nanosecond;
    std::optional<int> weekday, weekdayOrdinal, quarter, weekOfMonth, weekOfYear, yearForWeekOfYear;

    std::optional<int> value(CalendarComponent component) const;
    void setValue(std::optional<int> value, CalendarComponent component);

    bool operator==(const DateComponents&) const = default;
};

} // namespace Foundation
