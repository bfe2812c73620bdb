#pragma once
// One section of the schedule: a month ("March, 2025"), the date that stands for it, and its day
// rows (one empty row for a month without slots).

#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/SlotItem.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTHeaderItemType.h"

#include <string>
#include <vector>

namespace VantraCore {

struct HeaderItem {
    std::string title;
    Foundation::Date titleDate;
    VTHeaderItemType type;
    std::vector<SlotItem> slotItems;
};

} // namespace VantraCore
