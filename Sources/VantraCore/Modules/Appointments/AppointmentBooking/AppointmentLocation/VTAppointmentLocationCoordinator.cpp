/*
 * Opens the location step by handing the untyped start data to the shared pushBookingStep helper.
 * The template arguments name the input type and the screen to build, and the lambda supplies the
 * one part special to this step, a view model made from the booking transaction.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentLocation/VTAppointmentLocationCoordinator.h"

#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentLocation/VTAppointmentLocationInput.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentLocation/VTAppointmentLocationViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentLocation/VTAppointmentLocationViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentStepStart.h"

namespace VantraCore {

// The step uses no service: the locations come in the record.
void VTAppointmentLocationCoordinator::start(const std::any& data) {
    pushBookingStep<VTAppointmentLocationInput, VTAppointmentLocationViewController>(
        data, navigationController_, [](const VTBookAppointmentTransaction& transaction) {
            return UIKit::make<VTAppointmentLocationViewModel>(transaction);
        });
}

} // namespace VantraCore
