/*
 * Builds a new appointment service on every call; the network manager and the service manager
 * beneath it come from shared instances, so steps have separate services over the same backend
 * objects.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentStepStart.h"

#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/VTWSServiceManager.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManager.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentService.h"

namespace VantraCore {

std::shared_ptr<VTAppointmentService> makeBookingAppointmentService() {
    return std::make_shared<VTAppointmentService>(VTNetworkManager::shared(),
                                                  VantraCoreServices::shared().vtwsServiceManager());
}

} // namespace VantraCore
