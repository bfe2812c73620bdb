#pragma once
// What opens the location step: the record with the practitioner's locations; the
// flow hears the chosen location.

#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTAppointmentLocationDelegate.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentStepInput.h"

namespace VantraCore {

using VTAppointmentLocationInput = VTBookAppointmentStepInput<VTAppointmentLocationDelegate>;

} // namespace VantraCore
