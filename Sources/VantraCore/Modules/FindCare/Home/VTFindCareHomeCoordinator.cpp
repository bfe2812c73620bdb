/*
 * Builds the find-care home and carries out the jumps away from it. The screen calls the navigate
 * methods; each one first locks the weakly held navigation controller, then asks the shared
 * creators for the next coordinator and starts it. When either step yields nothing, the jump is
 * silently dropped and the current screen stays.
 */
#include "VantraCore/Modules/FindCare/Home/VTFindCareHomeCoordinator.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UIView.h"
#include "VantraCore/Main/Coordinators/VTCoordinatorCreators.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/VTWSServiceManager.h"
#include "VantraCore/Modules/FindCare/Home/VTFindCareHomeViewController.h"
#include "VantraCore/Modules/FindCare/Home/VTFindCareHomeViewModel.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/VTSpecialityDetailCoordinatorInput.h"
#include "VantraCore/Modules/Location/Search/VTLocationSearchCoordinatorInput.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManager.h"
#include "VantraCore/NetworkServices/Services/Speciality/VTSpecialityService.h"

namespace VantraCore {

VTFindCareHomeCoordinator::VTFindCareHomeCoordinator(
    std::shared_ptr<UIKit::UINavigationController> navigationController)
    : navigationController_(std::move(navigationController)) {}

// Does nothing once the navigation controller is gone, so no service or screen is built in vain.
void VTFindCareHomeCoordinator::start() {
    auto navigationController = navigationController_.lock();
    if (!navigationController)
        return;
    auto specialityService = std::make_shared<VTSpecialityService>(
        VTNetworkManager::shared(), VantraCoreServices::shared().vtwsServiceManager());
    auto viewModel = UIKit::make<VTFindCareHomeViewModel>(std::move(specialityService));
    // shared_from_this() needs this coordinator to be owned by a shared_ptr already; one built on
    // the stack cannot be started.
    auto screen = UIKit::make<VTFindCareHomeViewController>(viewModel, shared_from_this());
    navigationController->pushViewController(screen, true);
}

void VTFindCareHomeCoordinator::navigateToFindCareSearch() {
    if (auto navigationController = navigationController_.lock())
        if (auto next = VTCoordinatorCreators::make(VTCoordinatorCreators::shared().findCare, "findCare",
                                                    navigationController))
            next->start();
}

// The speciality's name and code travel in the input, so the next coordinator needs no access to
// this home's view model.
void VTFindCareHomeCoordinator::navigateToSpecialityDetailPage(
    const VTSpecialityDetailCoordinatorInput& data) {
    if (auto navigationController = navigationController_.lock())
        if (auto next = VTCoordinatorCreators::make(VTCoordinatorCreators::shared().specialityDetail,
                                                    "specialityDetail", navigationController))
            next->start(data);
}

// Unlike the other two jumps, the input asks for presentation instead of a push, and it carries
// the delegate that receives the chosen place.
void VTFindCareHomeCoordinator::navigateToLocationSearch(
    const std::shared_ptr<VTLocationSearchViewControllerDelegate>& delegate) {
    if (auto navigationController = navigationController_.lock())
        if (auto next = VTCoordinatorCreators::make(VTCoordinatorCreators::shared().locationSearch,
                                                    "locationSearch", navigationController))
            next->start(VTLocationSearchCoordinatorInput{VTViewControllerPresenterType::present, delegate});
}

} // namespace VantraCore
