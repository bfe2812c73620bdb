/*
 * Builds the sign-in screen with its registration services, makes it the window's root, and leads
 * on from it to the tab bar, the environment list or the patient list. Call start() first: it
 * records the navigation controller that both list pages are opened on, and without it those two
 * methods do nothing. The window and the navigation controller are held weakly, so each use locks
 * them first.
 */
#include "VantraCore/Modules/Login/VTLoginCoordinator.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UIWindow.h"
#include "VantraCore/Main/Coordinators/VTAppCoordinator.h"
#include "VantraCore/Main/Coordinators/VTCoordinatorCreators.h"
#include "VantraCore/Main/Coordinators/VTNavigationCoordinator.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Manager/JWTManager.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"
#include "VantraCore/Modules/Login/VTLoginViewController.h"
#include "VantraCore/Modules/Login/VTLoginViewModel.h"
#include "VantraCore/Modules/Patients/VTPatientListCoordinator.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/DynamicClientRegistrationManager.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/ExchangeAuthToTokenService.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/JWTBearerService.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/RegistrationService.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManager.h"

namespace VantraCore {

VTLoginCoordinator::VTLoginCoordinator(std::shared_ptr<UIKit::UIWindow> window)
    : window_(std::move(window)) {}

void VTLoginCoordinator::start() {
    auto window = window_.lock();
    if (!window)
        return;
    const auto& networkManager = VTNetworkManager::shared();
    auto& hub = VantraCoreServices::shared();
    // The three token and registration services share one network manager and the hub's FHIR
    // service manager, so they all work against the same instances.
    auto dcrManager = std::make_shared<DynamicClientRegistrationManager>(
        std::make_shared<ExchangeAuthToTokenService>(networkManager, hub.fhirServiceManager()),
        std::make_shared<RegistrationService>(networkManager, hub.fhirServiceManager()),
        std::make_shared<JWTBearerService>(networkManager, hub.fhirServiceManager()), JWTManager::shared(),
        VTKeychainWrapper::current());
    auto viewModel = UIKit::make<VTLoginViewModel>(std::move(dcrManager));
    // shared_from_this() requires the coordinator itself to be owned by a shared_ptr before
    // start() is called.
    auto screen = UIKit::make<VTLoginViewController>(viewModel, shared_from_this());
    // Set afterwards because the two refer to each other: the screen takes the view model in its
    // constructor, so the view model can only learn of its view once the screen exists.
    viewModel->setView(screen);

    auto navigationController = UIKit::make<UIKit::UINavigationController>(screen);
    // Only a weak reference is kept; the window owns the controller once it is the root. When the
    // window replaces it, the lock fails and the list pages can no longer be opened from here.
    navigationController_ = navigationController;
    window->setRootViewController(navigationController);
}

void VTLoginCoordinator::navigateToFirstDestination() {
    // The move into the app is left to the app coordinator; if there is none, the sign-in screen
    // stays as it is.
    if (auto appCoordinator = VantraCoreServices::shared().appCoordinator())
        appCoordinator->addTabBarCoordinators();
}

void VTLoginCoordinator::navigateToEnvironmentListPage() {
    auto navigationController = navigationController_.lock();
    if (!navigationController)
        return;
    // The creator is looked up in a shared registry rather than built here, and a null result
    // leaves the current page showing.
    if (auto environmentList = VTCoordinatorCreators::make(VTCoordinatorCreators::shared().environmentList,
                                                           "environmentList", navigationController))
        environmentList->start();
}

void VTLoginCoordinator::navigateToPatientList() {
    // Picking a patient signs in as that patient without any credential: never in production.
    if (!VTLoginViewModel::isDevelopmentBuild())
        return;
    // This method keeps no reference to the new coordinator, so it outlives the statement only if
    // something set up in its start() holds it.
    if (auto navigationController = navigationController_.lock())
        std::make_shared<VTPatientListCoordinator>(navigationController)->start();
}

} // namespace VantraCore
