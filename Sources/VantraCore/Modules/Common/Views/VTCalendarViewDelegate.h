#pragma once
// What the month calendar tells its owner: the date chosen, by a tap or when a month settles.

#include "Foundation/Date.h"

#include <optional>

namespace VantraCore {

class VTCalendarView;

class VTCalendarViewDelegate {
public:
    virtual ~VTCalendarViewDelegate() = default;
    // The calendar always passes a date.
    virtual void calendarView(VTCalendarView& calendarView, std::optional<Foundation::Date> didSelect) = 0;
};

} // namespace VantraCore
