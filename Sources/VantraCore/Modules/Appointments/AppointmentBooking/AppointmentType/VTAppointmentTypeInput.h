#pragma once
// What the visit-type step opens with: the booking record so far and who hears the choice. The delegate is
// the booking flow's screen, held weakly: the step's screen must not keep the flow alive.

#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTAppointmentTypeDelegate.h"
#include "VantraCore/Modules/BookAppointment/VTBookAppointmentTransaction.h"

#include <memory>

namespace VantraCore {

struct VTAppointmentTypeInput {
    VTAppointmentTypeInput(const std::shared_ptr<VTAppointmentTypeDelegate>& delegate,
                           VTBookAppointmentTransaction transaction)
        : delegate(delegate), transaction(std::move(transaction)) {}

    std::weak_ptr<VTAppointmentTypeDelegate> delegate;
    VTBookAppointmentTransaction transaction;
};

} // namespace VantraCore
