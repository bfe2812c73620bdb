#pragma once
// What opens the visit-type step: the record so far; the flow hears the chosen type.

#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTAppointmentTypeDelegate.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentStepInput.h"

namespace VantraCore {

using VTAppointmentTypeInput = VTBookAppointmentStepInput<VTAppointmentTypeDelegate>;

} // namespace VantraCore
