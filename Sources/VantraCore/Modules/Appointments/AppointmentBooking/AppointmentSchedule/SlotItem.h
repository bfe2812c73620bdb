#pragma once
// One day row of the schedule: the weekday ("MON"), the day of the month ("10"), its earliest
// start and its time chips, earliest first. The empty row has no texts and no chips.

#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/SlotTime.h"

#include "Foundation/Date.h"

#include <string>
#include <vector>

namespace VantraCore {

struct SlotItem {
    SlotItem(std::string title, std::string description, std::vector<SlotTime> slotTime,
             Foundation::Date startDate)
        : title(std::move(title)), description(std::move(description)), startDate(startDate),
          slotTime(std::move(slotTime)) {}

    Foundation::UUID uuid;
    std::string title;
    std::string description;
    Foundation::Date startDate;
    std::vector<SlotTime> slotTime;
};

} // namespace VantraCore
