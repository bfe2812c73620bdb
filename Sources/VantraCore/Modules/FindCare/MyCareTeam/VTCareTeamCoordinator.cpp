/*
 * Assembles the care-team screen and serves the routes that lead out of it. start and both routes
 * lock the weak navigation controller first and do nothing once it is gone. The next screens'
 * coordinators come from VTCoordinatorCreators, so their concrete types are not named here.
 */
#include "VantraCore/Modules/FindCare/MyCareTeam/VTCareTeamCoordinator.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UIView.h"
#include "VantraCore/Main/Coordinators/VTCoordinatorCreators.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Modules/FindCare/MyCareTeam/VTCareTeamViewController.h"
#include "VantraCore/Modules/FindCare/MyCareTeam/VTCareTeamViewModel.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailInput.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManager.h"
#include "VantraCore/NetworkServices/Services/CareTeam/VTCareTeamService.h"
#include "VantraCore/NetworkServices/Services/ServiceRequest/VTServiceRequestService.h"

namespace VantraCore {

VTCareTeamCoordinator::VTCareTeamCoordinator(
    std::shared_ptr<UIKit::UINavigationController> navigationController)
    : navigationController_(std::move(navigationController)) {}

void VTCareTeamCoordinator::start() {
    auto navigationController = navigationController_.lock();
    if (!navigationController)
        return;
    const auto& network = VTNetworkManager::shared();
    auto fhir = VantraCoreServices::shared().fhirServiceManager();
    // Both services share the same network manager and FHIR manager.
    auto viewModel =
        UIKit::make<VTCareTeamViewModel>(std::make_shared<VTCareTeamService>(network, fhir),
                                         std::make_shared<VTServiceRequestService>(network, fhir));
    // shared_from_this needs a coordinator already owned by a shared_ptr; on one created any other
    // way it throws std::bad_weak_ptr.
    auto screen = UIKit::make<VTCareTeamViewController>(viewModel, shared_from_this());
    // The view must be set before the push: pushing loads the screen, and its viewDidLoad starts
    // the fetch that reports back to this view.
    viewModel->setView(screen);
    navigationController->pushViewController(screen, true);
}

void VTCareTeamCoordinator::navigateToPractitionerScreen(
    const std::shared_ptr<VTPractitionerModel>& practitionerModel) {
    // The created coordinator is tested as well, so when none comes back the tap leads nowhere
    // instead of dereferencing null.
    if (auto navigationController = navigationController_.lock())
        if (auto next = VTCoordinatorCreators::make(VTCoordinatorCreators::shared().practitionerDetail,
                                                    "practitionerDetail", navigationController))
            next->start(VTPractitionerDetailInput{practitionerModel, std::nullopt});
}

void VTCareTeamCoordinator::navigateToFindCareScreen() {
    if (auto navigationController = navigationController_.lock())
        if (auto next = VTCoordinatorCreators::make(VTCoordinatorCreators::shared().findCareHome,
                                                    "findCareHome", navigationController))
            next->start();
}

} // namespace VantraCore
