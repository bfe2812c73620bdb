#pragma once
// What the location step opens with: the booking record (with the practitioner's locations) and who hears the
// choice. The delegate is the booking flow's screen, held weakly: the step's screen must not keep the flow
// alive.

#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTAppointmentLocationDelegate.h"
#include "VantraCore/Modules/BookAppointment/VTBookAppointmentTransaction.h"

#include <memory>

namespace VantraCore {

struct VTAppointmentLocationInput {
    VTAppointmentLocationInput(const std::shared_ptr<VTAppointmentLocationDelegate>& delegate,
                               VTBookAppointmentTransaction transaction)
        : delegate(delegate), transaction(std::move(transaction)) {}

    std::weak_ptr<VTAppointmentLocationDelegate> delegate;
    VTBookAppointmentTransaction transaction;
};

} // namespace VantraCore
