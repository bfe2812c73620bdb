#pragma once
// Starts the reason-for-visit step on the booking flow's steps stack.

#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentStepCoordinator.h"

namespace VantraCore {

class VTReasonForVisitCoordinator final : public VTBookAppointmentStepCoordinator {
public:
    using VTBookAppointmentStepCoordinator::start;
    using VTBookAppointmentStepCoordinator::VTBookAppointmentStepCoordinator;
    // Only a VTReasonForVisitInput opens the step.
    void start(const std::any& data) override;
};

} // namespace VantraCore
