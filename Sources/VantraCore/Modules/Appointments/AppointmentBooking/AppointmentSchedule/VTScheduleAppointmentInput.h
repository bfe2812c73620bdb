#pragma once
// What the schedule step opens with: the booking record so far and who hears the chosen slot. The delegate is
// the booking flow's screen, held weakly: the step's screen must not keep the flow alive.

#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTScheduleAppointmentDelegate.h"
#include "VantraCore/Modules/BookAppointment/VTBookAppointmentTransaction.h"

#include <memory>

namespace VantraCore {

struct VTScheduleAppointmentInput {
    VTScheduleAppointmentInput(const std::shared_ptr<VTScheduleAppointmentDelegate>& delegate,
                               VTBookAppointmentTransaction transaction)
        : delegate(delegate), transaction(std::move(transaction)) {}

    std::weak_ptr<VTScheduleAppointmentDelegate> delegate;
    VTBookAppointmentTransaction transaction;
};

} // namespace VantraCore
