/*
 * Opens the reason step by giving pushBookingStep the input type, the screen type and a way to
 * make the view model. If the data is of another type or the steps' stack is gone, nothing is
 * pushed.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/ReasonForVisit/VTReasonForVisitCoordinator.h"

#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentStepStart.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ReasonForVisit/VTReasonForVisitInput.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ReasonForVisit/VTReasonForVisitViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ReasonForVisit/VTReasonForVisitViewModel.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentService.h"

namespace VantraCore {

void VTReasonForVisitCoordinator::start(const std::any& data) {
    pushBookingStep<VTReasonForVisitInput, VTReasonForVisitViewController>(
        data, navigationController_, [](const VTBookAppointmentTransaction& transaction) {
            // Runs only after those checks, so a refused start creates no service; the view model
            // is given the input's record.
            return UIKit::make<VTReasonForVisitViewModel>(makeBookingAppointmentService(), transaction);
        });
}

} // namespace VantraCore
