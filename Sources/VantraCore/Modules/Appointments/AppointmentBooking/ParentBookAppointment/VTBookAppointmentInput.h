#pragma once
// What the booking flow opens with: the record so far and the step to start at (always the
// first).

#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentStep.h"
#include "VantraCore/Modules/BookAppointment/VTBookAppointmentTransaction.h"

namespace VantraCore {

struct VTBookAppointmentInput {
    explicit VTBookAppointmentInput(VTBookAppointmentTransaction transaction)
        : transaction(std::move(transaction)) {}

    VTBookAppointmentTransaction transaction;
    VTBookAppointmentStep step = VTBookAppointmentStep::selectReasons;
};

} // namespace VantraCore
