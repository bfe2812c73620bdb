/*
 * Assembles the practitioner screen and opens the screens that follow it. start() unpacks the
 * input, creates the two services, gives them to a view model, wraps that in a view controller and
 * pushes it. The two onward methods look up another coordinator and start it with an input of the
 * type made for it. All three first lock the weakly held navigation controller and do nothing if
 * it is gone.
 */
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailCoordinator.h"

#include "UIKit/UINavigationController.h"
#include "VantraCore/Main/Coordinators/VTCoordinatorCreators.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Manager/VTWSServiceManager.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentInput.h"
#include "VantraCore/Modules/Location/Detail/VTLocationDetailModel.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailInput.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailViewController.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailViewModel.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManager.h"
#include "VantraCore/NetworkServices/Services/Location/VTLocationService.h"
#include "VantraCore/NetworkServices/Services/Practitioner/VTPractitionerService.h"

namespace VantraCore {

// Only a weak reference is stored, so the caller must keep the navigation controller alive.
VTPractitionerDetailCoordinator::VTPractitionerDetailCoordinator(
    const std::shared_ptr<UIKit::UINavigationController>& navigationController)
    : navigationController_(navigationController) {}

void VTPractitionerDetailCoordinator::start(const std::any& data) {
    // The pointer form of any_cast gives nullptr for an empty value or another type, where the
    // reference form would throw. The type must match exactly.
    const auto* input = std::any_cast<VTPractitionerDetailInput>(&data);
    auto navigationController = navigationController_.lock();
    if (!input || !navigationController)
        return;
    auto& hub = VantraCoreServices::shared();
    auto practitionerService =
        std::make_shared<VTPractitionerService>(VTNetworkManager::shared(), hub.fhirServiceManager());
    // The practitioner's locations are the backend's.
    auto locationService =
        std::make_shared<VTLocationService>(VTNetworkManager::shared(), hub.vtwsServiceManager());
    auto viewModel = UIKit::make<VTPractitionerDetailViewModel>(
        practitionerService, locationService, input->practitionerId, input->practitionerModel);
    // The screen gets a new coordinator, not this one, so the caller may drop this object as soon
    // as start() returns.
    auto coordinator = std::make_shared<VTPractitionerDetailCoordinator>(navigationController);
    auto viewController = UIKit::make<VTPractitionerDetailViewController>(viewModel, coordinator);
    // The view model has to exist before the view controller that takes it, so the link back is
    // made afterwards, and before the push.
    viewModel->setView(viewController);
    navigationController->pushViewController(viewController, true);
}

void VTPractitionerDetailCoordinator::presentBookAppointmentParentViewController(
    const VTBookAppointmentTransaction& data) {
    auto navigationController = navigationController_.lock();
    if (!navigationController)
        return;
    // The creator may yield no coordinator, in which case nothing opens.
    if (auto coordinator = VTCoordinatorCreators::make(VTCoordinatorCreators::shared().bookAppointment,
                                                       "bookAppointment", navigationController))
        coordinator->start(VTBookAppointmentInput(data));
}

void VTPractitionerDetailCoordinator::navigateToLocationDetails(
    const std::shared_ptr<VTLocationModel>& data) {
    auto navigationController = navigationController_.lock();
    if (!navigationController)
        return;
    // Hands on the location object the caller already has, and leaves the first field empty.
    if (auto coordinator = VTCoordinatorCreators::make(VTCoordinatorCreators::shared().locationDetail,
                                                       "locationDetail", navigationController))
        coordinator->start(VTLocationDetailModel{std::nullopt, data});
}

} // namespace VantraCore
