/*
 * Wires up the dashboard and opens the screens it leads to. start() creates the services, gives
 * them to a view model, gives that to the screen and pushes it. The navigate methods each make a
 * further coordinator and start it on the same navigation controller. That controller is held
 * weakly and locked anew for each use.
 */
#include "VantraCore/Modules/Home/VTHomeCoordinator.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UIView.h"
#include "VantraCore/Main/Coordinators/VTCoordinatorCreators.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"
#include "VantraCore/Manager/VTWSServiceManager.h"
#include "VantraCore/Modules/Home/Profile/ProfileCoordinator.h"
#include "VantraCore/Modules/Home/VTHomeViewController.h"
#include "VantraCore/Modules/Home/VTHomeViewModel.h"
#include "VantraCore/Modules/Location/Detail/VTLocationDetailModel.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailInput.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManager.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentService.h"
#include "VantraCore/NetworkServices/Services/Binary/BinaryService.h"
#include "VantraCore/NetworkServices/Services/CareTeam/VTCareTeamService.h"
#include "VantraCore/NetworkServices/Services/Location/VTLocationService.h"
#include "VantraCore/NetworkServices/Services/Patient/VTPatientService.h"
#include "VantraCore/NetworkServices/Services/Practitioner/VTPractitionerService.h"
#include "VantraCore/NetworkServices/VTWSToken/VTWSTokenService.h"

namespace VantraCore {

VTHomeCoordinator::VTHomeCoordinator(std::shared_ptr<UIKit::UINavigationController> navigationController)
    : navigationController_(std::move(navigationController)) {}

// Returns before building anything when the navigation controller is gone. The coordinator must
// already be owned by a shared_ptr, because shared_from_this() is used below.
void VTHomeCoordinator::start() {
    auto navigationController = navigationController_.lock();
    if (!navigationController)
        return;
    auto& hub = VantraCoreServices::shared();
    const auto network = VTNetworkManager::shared();
    const auto fhir = hub.fhirServiceManager();
    const auto vtws = hub.vtwsServiceManager();
    // The services share one network manager but differ in their backend manager: patient,
    // practitioner, binary and care team take the FHIR one, while token, appointment and location
    // take the VTWS one.
    auto viewModel = UIKit::make<VTHomeViewModel>(
        std::make_shared<VTPatientService>(network, fhir), std::make_shared<VTWSTokenService>(network, vtws),
        VTKeychainWrapper::current(), std::make_shared<VTAppointmentService>(network, vtws),
        std::make_shared<VTPractitionerService>(network, fhir),
        std::make_shared<BinaryService>(network, fhir), std::make_shared<VTLocationService>(network, vtws),
        std::make_shared<VTCareTeamService>(network, fhir));
    // The screen becomes an owner of this coordinator, which keeps it alive after the caller lets
    // go. The weak navigation pointer stops that from closing an ownership cycle.
    auto screen = UIKit::make<VTHomeViewController>(viewModel, shared_from_this());
    navigationController->pushViewController(screen, true);
}

// The ProfileCoordinator is a temporary here; it outlives the call because the screen it pushes
// holds a shared pointer to it.
void VTHomeCoordinator::navigateToFirstDestination() {
    if (auto navigationController = navigationController_.lock())
        std::make_shared<ProfileCoordinator>(navigationController)->start();
}

void VTHomeCoordinator::navigateToPractitionerScreen(
    const std::shared_ptr<VTPractitionerModel>& practitionerModel) {
    // The detail coordinator comes from a registered creator, so this code doesn't depend on the
    // practitioner module's coordinator class. If make() yields nothing, no screen opens.
    auto& creators = VTCoordinatorCreators::shared();
    if (auto detail = VTCoordinatorCreators::make(creators.practitionerDetail, "practitionerDetail",
                                                  navigationController_.lock()))
        detail->start(VTPractitionerDetailInput{practitionerModel, std::nullopt});
}

void VTHomeCoordinator::navigateToLocationDetails(const std::shared_ptr<VTLocationModel>& data) {
    auto& creators = VTCoordinatorCreators::shared();
    if (auto detail = VTCoordinatorCreators::make(creators.locationDetail, "locationDetail",
                                                  navigationController_.lock()))
        detail->start(VTLocationDetailModel{std::nullopt, data});
}

} // namespace VantraCore
