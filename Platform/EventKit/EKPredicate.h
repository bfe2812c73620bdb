#pragma once
// Which events `events(matching:)` returns: those overlapping [startDate, endDate) in the
// given calendars (all calendars when empty). Made by `predicateForEvents`.

#include "EventKit/EKCalendar.h"

#include "Foundation/Date.h"

#include <memory>
#include <vector>

namespace EventKit {

struct EKPredicate {
    Foundation::Date startDate;
    Foundation::Date endDate;
    std::vector<std::shared_ptr<EKCalendar>> calendars;
};

} // namespace EventKit
