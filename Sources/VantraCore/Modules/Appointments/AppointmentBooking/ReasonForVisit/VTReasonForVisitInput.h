#pragma once
// What the reason step opens with: the booking record so far and who hears the choice. The delegate is the
// booking flow's screen, held weakly: the step's screen must not keep the flow alive.

#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTReasonForVisitDelegate.h"
#include "VantraCore/Modules/BookAppointment/VTBookAppointmentTransaction.h"

#include <memory>

namespace VantraCore {

struct VTReasonForVisitInput {
    VTReasonForVisitInput(const std::shared_ptr<VTReasonForVisitDelegate>& delegate,
                          VTBookAppointmentTransaction transaction)
        : delegate(delegate), transaction(std::move(transaction)) {}

    std::weak_ptr<VTReasonForVisitDelegate> delegate;
    VTBookAppointmentTransaction transaction;
};

} // namespace VantraCore
