#pragma once
// The way into the appointment details: the status its title names, the appointment to load
// and, optionally, where it was opened from.

#include "VantraCore/Modules/Appointments/AppointmentDetails/AppointmentDetailsEntry.h"

#include <optional>
#include <string>

namespace VantraCore {

struct VTAppointmentDetailsCoordinatorInput {
    std::string appointmentStatus;
    std::string appointmentID;
    std::optional<AppointmentDetailsEntry> entryPoint;
};

} // namespace VantraCore
