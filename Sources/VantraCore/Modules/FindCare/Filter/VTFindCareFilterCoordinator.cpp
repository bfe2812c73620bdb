/*
 * Builds the filter flow and shows it over the opener's navigation controller. start unpacks the
 * input, wires service, view model, screen and delegate together, then presents the screen inside
 * a second navigation controller. That inner controller is remembered weakly, and the place search
 * is later pushed on it, so the search stays within the modal.
 */
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterCoordinator.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UIView.h"
#include "VantraCore/Main/Coordinators/VTCoordinatorCreators.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/VTWSServiceManager.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterInput.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterViewController.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterViewModel.h"
#include "VantraCore/Modules/Location/Search/VTLocationSearchCoordinatorInput.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManager.h"
#include "VantraCore/NetworkServices/Services/FindCare/VTFindCareFilterService.h"

namespace VantraCore {

VTFindCareFilterCoordinator::VTFindCareFilterCoordinator(
    std::shared_ptr<UIKit::UINavigationController> navigationController)
    : navigationController_(std::move(navigationController)) {}

void VTFindCareFilterCoordinator::start(const std::any& data) {
    // The pointer form of any_cast gives null for an empty any or another type instead of
    // throwing.
    const auto* input = std::any_cast<VTFindCareFilterInput>(&data);
    auto navigationController = navigationController_.lock();
    if (!input || !navigationController)
        return;
    auto service = std::make_shared<VTFindCareFilterService>(
        VTNetworkManager::shared(), VantraCoreServices::shared().vtwsServiceManager());
    auto viewModel =
        UIKit::make<VTFindCareFilterViewModel>(std::move(service), input->selectedFilters, input->screenType);
    auto screen = UIKit::make<VTFindCareFilterViewController>(viewModel, shared_from_this());
    screen->setDelegate(input->delegate);
    // Set before presenting, because loading the screen starts the fetch, which reports back
    // through this view.
    viewModel->setView(screen);
    auto child = UIKit::make<UIKit::UINavigationController>(screen);
    childNavigationController_ = child;
    child->setNavigationBarHidden(true, false);
    navigationController->present(child, true);
}

void VTFindCareFilterCoordinator::navigateToLocationSearch(
    const std::shared_ptr<VTLocationSearchViewControllerDelegate>& delegate) {
    // Fails to lock before start and again once the modal's controller has been released, and then
    // nothing is pushed.
    auto child = childNavigationController_.lock();
    if (!child)
        return;
    auto& creators = VTCoordinatorCreators::shared();
    if (auto search = VTCoordinatorCreators::make(creators.locationSearch, "locationSearch", child))
        search->start(VTLocationSearchCoordinatorInput{VTViewControllerPresenterType::push, delegate});
}

} // namespace VantraCore
