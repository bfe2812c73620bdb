/*
 * Assembles the appointment list from its services, view model and view controller, then pushes it
 * on the navigation controller, and later answers the screen's requests to go further. Every entry
 * point first locks the weak navigation controller and does nothing once it is gone. The list's
 * two services share the network manager but use different service managers of the hub: one for
 * the appointments, the other for the FHIR service requests.
 */
#include "VantraCore/Modules/Appointments/AppointmentList/VTAppointmentsListCoordinator.h"

#include "VantraCore/Main/Coordinators/VTCoordinatorCreators.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Manager/VTWSServiceManager.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsCoordinatorInput.h"
#include "VantraCore/Modules/Appointments/AppointmentList/VTAppointmentListViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentList/VTAppointmentListViewModel.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManager.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentService.h"
#include "VantraCore/NetworkServices/Services/ServiceRequest/VTServiceRequestService.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UIView.h"

namespace VantraCore {

VTAppointmentsListCoordinator::VTAppointmentsListCoordinator(
    std::shared_ptr<UIKit::UINavigationController> navigationController)
    : navigationController_(std::move(navigationController)) {}

// Each call builds a new model and screen and pushes them, so a second call would put a second
// list on the stack.
void VTAppointmentsListCoordinator::start() {
    auto navigationController = navigationController_.lock();
    if (!navigationController)
        return;
    auto& hub = VantraCoreServices::shared();
    auto appointmentService = std::make_shared<VTAppointmentService>(VTNetworkManager::shared(), hub.vtwsServiceManager());
    auto serviceRequestService =
        std::make_shared<VTServiceRequestService>(VTNetworkManager::shared(), hub.fhirServiceManager());
    // UIKit::make rather than make_shared, so that the model's build() runs and registers it for
    // its notices.
    auto viewModel = UIKit::make<VTAppointmentListViewModel>(std::move(appointmentService), std::move(serviceRequestService));
    // The screen receives a shared pointer to this coordinator, so the coordinator must already be
    // owned by a shared_ptr when start() runs; a coordinator on the stack would make
    // shared_from_this() throw.
    auto screen = UIKit::make<VTAppointmentListViewController>(viewModel, shared_from_this());
    navigationController->pushViewController(screen, true);
}

void VTAppointmentsListCoordinator::destinationToNavigate() {
    auto navigationController = navigationController_.lock();
    if (!navigationController)
        return;
    // The care team coordinator comes from a registered creator and may be null, in which case the
    // add button leads nowhere.
    if (auto careTeam = VTCoordinatorCreators::make(VTCoordinatorCreators::shared().careTeam, "careTeam",
                                                    navigationController))
        careTeam->start();
}

void VTAppointmentsListCoordinator::navigateToAppointmentDetails(const std::string& appointmentStatus,
                                                                 const std::string& appointmentID) {
    auto navigationController = navigationController_.lock();
    if (!navigationController)
        return;
    // No member keeps the details coordinator: the pointer made here ends with this statement, so
    // the coordinator lives on only if something start() sets up holds it.
    std::make_shared<VTAppointmentDetailsCoordinator>(navigationController)
        ->start(VTAppointmentDetailsCoordinatorInput{appointmentStatus, appointmentID, std::nullopt});
}

} // namespace VantraCore
