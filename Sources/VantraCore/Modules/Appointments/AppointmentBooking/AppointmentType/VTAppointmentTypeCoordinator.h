#pragma once
// Starts the visit-type step on the booking flow's steps stack.

#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentStepCoordinator.h"

namespace VantraCore {

class VTAppointmentTypeCoordinator final : public VTBookAppointmentStepCoordinator {
public:
    using VTBookAppointmentStepCoordinator::start;
    using VTBookAppointmentStepCoordinator::VTBookAppointmentStepCoordinator;
    // Only a VTAppointmentTypeInput opens the step.
    void start(const std::any& data) override;
};

} // namespace VantraCore
