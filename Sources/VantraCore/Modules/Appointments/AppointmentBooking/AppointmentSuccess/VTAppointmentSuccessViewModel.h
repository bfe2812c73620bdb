#pragma once
// The confirmation's two fixed texts: the new appointment's status and id.

#include "VantraCore/Modules/Base/VTBaseViewModel.h"

#include <string>

namespace VantraCore {

class VTAppointmentSuccessViewModel final : public VTBaseViewModel {
public:
    VTAppointmentSuccessViewModel(std::string status, std::string appointmentId)
        : status(std::move(status)), appointmentId(std::move(appointmentId)) {}

    const std::string status;
    const std::string appointmentId;
};

} // namespace VantraCore
