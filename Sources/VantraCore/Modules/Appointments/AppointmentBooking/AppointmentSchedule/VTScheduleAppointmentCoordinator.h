#pragma once
// Starts the schedule step on the booking flow's steps stack.

#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentStepCoordinator.h"

namespace VantraCore {

class VTScheduleAppointmentCoordinator final : public VTBookAppointmentStepCoordinator {
public:
    using VTBookAppointmentStepCoordinator::start;
    using VTBookAppointmentStepCoordinator::VTBookAppointmentStepCoordinator;
    // Only a VTScheduleAppointmentInput opens the step.
    void start(const std::any& data) override;
};

} // namespace VantraCore
