/*
 * Opens the schedule step by handing pushBookingStep the start data, the navigation controller and
 * a factory for the view model. The input and screen types are fixed here as template arguments.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleAppointmentCoordinator.h"

#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleAppointmentInput.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleAppointmentViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleAppointmentViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentStepStart.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentService.h"

namespace VantraCore {

void VTScheduleAppointmentCoordinator::start(const std::any& data) {
    pushBookingStep<VTScheduleAppointmentInput, VTScheduleAppointmentViewController>(
        data, navigationController_, [](const VTBookAppointmentTransaction& transaction) {
            // Run with the record so far; the booking service is made here, together with the view
            // model that uses it.
            return UIKit::make<VTScheduleAppointmentViewModel>(makeBookingAppointmentService(), transaction);
        });
}

} // namespace VantraCore
