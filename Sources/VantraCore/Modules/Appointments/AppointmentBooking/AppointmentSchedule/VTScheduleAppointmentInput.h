#pragma once
// What opens the schedule step: the record so far; the flow hears the chosen slot.

#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentStepInput.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTScheduleAppointmentDelegate.h"

namespace VantraCore {

using VTScheduleAppointmentInput = VTBookAppointmentStepInput<VTScheduleAppointmentDelegate>;

} // namespace VantraCore
