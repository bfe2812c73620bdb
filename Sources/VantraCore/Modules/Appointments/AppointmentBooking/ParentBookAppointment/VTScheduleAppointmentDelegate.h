/*
 * Receives the booking record from the schedule step; the flow's screen ignores one that has no
 * slot.
 */
#pragma once
//

#include "VantraCore/Modules/BookAppointment/VTBookAppointmentTransaction.h"

namespace VantraCore {

class VTScheduleAppointmentDelegate {
public:
    virtual ~VTScheduleAppointmentDelegate() = default;
    virtual void selectedSchedule(const VTBookAppointmentTransaction& transaction) = 0;
};

} // namespace VantraCore
