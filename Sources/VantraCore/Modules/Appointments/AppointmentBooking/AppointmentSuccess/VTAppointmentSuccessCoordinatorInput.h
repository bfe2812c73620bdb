#pragma once
// What the booking confirmation shows: the new appointment's status and its id.

#include <string>

namespace VantraCore {

struct VTAppointmentSuccessCoordinatorInput {
    VTAppointmentSuccessCoordinatorInput(std::string status, std::string appointmentId)
        : status(std::move(status)), appointmentId(std::move(appointmentId)) {}

    std::string status;
    std::string appointmentId;
};

} // namespace VantraCore
