#pragma once
// What the review step opens with: the booking record with its slot, who hears the booking,
// and the navigation controller around the whole booking flow, on which the notes editor opens
// so that it covers the flow's bar. Delegate and navigation controller are held weakly: both
// own, through the flow, the review screen itself.

#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTReviewAppointmentDelegate.h"
#include "VantraCore/Modules/BookAppointment/VTBookAppointmentTransaction.h"

#include <memory>

namespace UIKit {
class UINavigationController;
}

namespace VantraCore {

struct VTAppointmentReviewInput {
    VTAppointmentReviewInput(VTBookAppointmentTransaction transaction,
                             const std::shared_ptr<VTReviewAppointmentDelegate>& delegate,
                             const std::shared_ptr<UIKit::UINavigationController>& navigationController)
        : transaction(std::move(transaction)), delegate(delegate),
          navigationController(navigationController) {}

    VTBookAppointmentTransaction transaction;
    std::weak_ptr<VTReviewAppointmentDelegate> delegate;
    std::weak_ptr<UIKit::UINavigationController> navigationController;
};

} // namespace VantraCore
