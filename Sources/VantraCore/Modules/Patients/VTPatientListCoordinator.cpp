/*
 * Assembles the patient list and puts it on the navigation stack. The screen holds the view model
 * and this coordinator by shared pointer, while the view model's view_ points back weakly. After a
 * pick, control returns from the view model through the screen to navigateToDashboard() here.
 */
#include "VantraCore/Modules/Patients/VTPatientListCoordinator.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UIView.h"
#include "VantraCore/Main/Coordinators/VTAppCoordinator.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"
#include "VantraCore/Modules/Patients/VTPatientListViewController.h"
#include "VantraCore/Modules/Patients/VTPatientListViewModel.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManager.h"
#include "VantraCore/NetworkServices/Services/Patient/VTPatientService.h"

namespace VantraCore {

// The strong reference passed in ends with construction, since just a weak one is stored. The
// caller has to keep the navigation controller alive until start() runs.
VTPatientListCoordinator::VTPatientListCoordinator(
    std::shared_ptr<UIKit::UINavigationController> navigationController)
    : navigationController_(std::move(navigationController)) {}

void VTPatientListCoordinator::start() {
    // The lock holds the controller for the whole call. If it is already gone, nothing is built.
    auto navigationController = navigationController_.lock();
    if (!navigationController)
        return;
    auto service = std::make_shared<VTPatientService>(VTNetworkManager::shared(),
                                                      VantraCoreServices::shared().fhirServiceManager());
    auto viewModel = UIKit::make<VTPatientListViewModel>(std::move(service), VTKeychainWrapper::current());
    // shared_from_this() needs this coordinator to be owned by a shared_ptr already; without one
    // it throws std::bad_weak_ptr.
    auto screen = UIKit::make<VTPatientListViewController>(viewModel, shared_from_this());
    // Set before the push, because the push can load the view, which starts a fetch that reports
    // to this view.
    viewModel->setView(screen);
    navigationController->pushViewController(screen, true);
}

void VTPatientListCoordinator::navigateToDashboard() {
    if (auto appCoordinator = VantraCoreServices::shared().appCoordinator())
        appCoordinator->addTabBarCoordinators();
}

} // namespace VantraCore
