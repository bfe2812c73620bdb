/*
 * Opens the visit-type step by giving pushBookingStep the accepted input type, the screen type and
 * a factory that turns the booking record into a view model.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentType/VTAppointmentTypeCoordinator.h"

#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentType/VTAppointmentTypeInput.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentType/VTAppointmentTypeViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentType/VTAppointmentTypeViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentStepStart.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentService.h"

namespace VantraCore {

void VTAppointmentTypeCoordinator::start(const std::any& data) {
    pushBookingStep<VTAppointmentTypeInput, VTAppointmentTypeViewController>(
        data, navigationController_, [](const VTBookAppointmentTransaction& transaction) {
            // UIKit::make is needed here, not a plain make_shared, because the view model's base
            // registers for reachability through it.
            return UIKit::make<VTAppointmentTypeViewModel>(makeBookingAppointmentService(), transaction);
        });
}

} // namespace VantraCore
