#pragma once
// What the appointment details screen opens with: the status to title it with, the
// appointment's id, and where it was opened from.

#include "VantraCore/Modules/Appointments/AppointmentDetails/AppointmentDetailsEntry.h"

#include <optional>
#include <string>

namespace VantraCore {

struct VTAppointmentDetailsCoordinatorInput {
    VTAppointmentDetailsCoordinatorInput(std::string appointmentStatus, std::string appointmentID,
                                         std::optional<AppointmentDetailsEntry> entryPoint = std::nullopt)
        : appointmentStatus(std::move(appointmentStatus)), appointmentID(std::move(appointmentID)),
          entryPoint(entryPoint) {}

    std::string appointmentStatus;
    std::string appointmentID;
    std::optional<AppointmentDetailsEntry> entryPoint;
};

} // namespace VantraCore
