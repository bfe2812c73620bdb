#pragma once
// What opens the reason step: the record so far; the flow hears the chosen reason.

#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentStepInput.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTReasonForVisitDelegate.h"

namespace VantraCore {

using VTReasonForVisitInput = VTBookAppointmentStepInput<VTReasonForVisitDelegate>;

} // namespace VantraCore
