#pragma once
// What the appointment details screen puts into a new calendar event: title, start, end and
// place. A plain value; the calendar manager copies it into an unsaved event.

#include "Foundation/Date.h"

#include <string>

namespace VantraCore {

struct VTNewEvent {
    std::string title;
    Foundation::Date startDate;
    Foundation::Date endDate;
    std::string location;

    VTNewEvent(std::string title, Foundation::Date startDate, Foundation::Date endDate, std::string location)
        : title(std::move(title)), startDate(startDate), endDate(endDate), location(std::move(location)) {}
};

} // namespace VantraCore
