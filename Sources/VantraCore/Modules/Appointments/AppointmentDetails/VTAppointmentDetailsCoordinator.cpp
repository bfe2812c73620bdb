/*
 * Assembles the details screen and carries out the moves away from it. start() unpacks the input,
 * builds the view model with its three services, builds the screen around that model and this
 * coordinator, links the model back to the screen and pushes it. The later calls come from the
 * screen and act on the same navigation controller, which is locked each time and may be gone by
 * then; in that case they do nothing.
 */
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsCoordinator.h"

#include "VantraCore/Main/Coordinators/VTAppCoordinator.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Manager/VTWSServiceManager.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/VTAppointmentCancelCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsConstant.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsCoordinatorInput.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsViewModel.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManager.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentService.h"
#include "VantraCore/NetworkServices/Services/Location/VTLocationService.h"
#include "VantraCore/NetworkServices/Services/Practitioner/VTPractitionerService.h"

#include "Foundation/String.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIView.h"

namespace VantraCore {

VTAppointmentDetailsCoordinator::VTAppointmentDetailsCoordinator(
    std::shared_ptr<UIKit::UINavigationController> navigationController)
    : navigationController_(std::move(navigationController)) {}

void VTAppointmentDetailsCoordinator::start(const std::any& data) {
    // The pointer form of any_cast gives null when the stored type is not exactly this one, so a
    // wrong or empty payload ends in a quiet return and not an exception.
    const auto* input = std::any_cast<VTAppointmentDetailsCoordinatorInput>(&data);
    auto navigationController = navigationController_.lock();
    if (!input || !navigationController)
        return;
    // With no entry point given, the value already held stays, which is normal on a new
    // coordinator.
    if (input->entryPoint)
        entryPoint_ = *input->entryPoint;
    auto& hub = VantraCoreServices::shared();
    const auto& network = VTNetworkManager::shared();
    auto viewModel = UIKit::make<VTAppointmentDetailsViewModel>(
        std::make_shared<VTAppointmentService>(network, hub.vtwsServiceManager()),
        std::make_shared<VTPractitionerService>(network, hub.fhirServiceManager()),
        std::make_shared<VTLocationService>(network, hub.vtwsServiceManager()), input->appointmentID);
    // shared_from_this() needs this coordinator to be owned by a shared_ptr already; one made on
    // the stack would throw here.
    auto screen = UIKit::make<VTAppointmentDetailsViewController>(viewModel, shared_from_this());
    screen->setTitle(Foundation::String::format(localized(VTAppointmentDetailsConstant::appointmentStatus),
                                                {input->appointmentStatus}));
    // Linked before the push, because showing the screen runs viewDidLoad, which starts the load
    // that reports back to this view.
    viewModel->setView(screen);
    navigationController->pushViewController(screen, true);
}

void VTAppointmentDetailsCoordinator::presentEventEdit(const std::shared_ptr<UIKit::UIViewController>& viewController) {
    if (auto navigationController = navigationController_.lock())
        navigationController->present(viewController, true);
}

void VTAppointmentDetailsCoordinator::navigateToAppointmentCancel(const std::string& appointmentID,
                                                                  const nlohmann::json& resource) {
    auto navigationController = navigationController_.lock();
    if (!navigationController)
        return;
    // No reference is kept here, so the cancel coordinator outlives this statement only if
    // something that its start() sets up holds it.
    std::make_shared<VTAppointmentCancelCoordinator>(navigationController)
        ->start(VTAppointmentCancelCoordinatorModel{appointmentID, resource});
}

void VTAppointmentDetailsCoordinator::popViewController() {
    switch (entryPoint_) {
    case AppointmentDetailsEntry::normal:
        if (auto navigationController = navigationController_.lock())
            navigationController->popToRootViewController(true);
        return;
    // After a booking the way back goes through the app coordinator, and this coordinator's own
    // navigation controller is not used. Without an app coordinator nothing happens.
    case AppointmentDetailsEntry::appointmentSuccess:
        if (auto appCoordinator = VantraCoreServices::shared().appCoordinator())
            appCoordinator->popToRootViewController();
        return;
    }
}

} // namespace VantraCore
