#pragma once
// Starts the location step on the booking flow's steps stack.

#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentStepCoordinator.h"

namespace VantraCore {

class VTAppointmentLocationCoordinator final : public VTBookAppointmentStepCoordinator {
public:
    using VTBookAppointmentStepCoordinator::start;
    using VTBookAppointmentStepCoordinator::VTBookAppointmentStepCoordinator;
    // Only a VTAppointmentLocationInput opens the step.
    void start(const std::any& data) override;
};

} // namespace VantraCore
