/*
 * Builds the place search and shows it from the caller's navigation controller. A start checks its
 * input, records how the screen is to be shown, settles on a places service, then joins model and
 * screen before showing them. The screen gets the coordinator itself and later asks it for the
 * presenter type and for closing.
 */
#include "VantraCore/Modules/Location/Search/VTLocationSearchCoordinator.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UIView.h"
#include "VantraCore/Modules/Location/Search/VTLocationSearchCoordinatorInput.h"
#include "VantraCore/Modules/Location/Search/VTLocationSearchViewController.h"
#include "VantraCore/Modules/Location/Search/VTLocationSearchViewModel.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManager.h"
#include "VantraCore/NetworkServices/Services/Places/VTPlacesService.h"

namespace VantraCore {

VTLocationSearchCoordinator::VTLocationSearchCoordinator(
    std::shared_ptr<UIKit::UINavigationController> navigationController,
    std::shared_ptr<VTPlacesServiceProtocol> placesService)
    : navigationController_(std::move(navigationController)), placesService_(std::move(placesService)) {}

void VTLocationSearchCoordinator::start(const std::any& data) {
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // input ends in the early return.
    const auto* input = std::any_cast<VTLocationSearchCoordinatorInput>(&data);
    auto navigationController = navigationController_.lock();
    if (!input || !navigationController)
        return;
    // Stored before the screen exists, since the screen reads it to choose its button and its way
    // of closing.
    presenterType_ = input->presenterType;
    std::shared_ptr<VTPlacesServiceProtocol> service = placesService_;
    if (!service)
        service = std::make_shared<VTPlacesService>(VTNetworkManager::shared());
    auto viewModel = UIKit::make<VTLocationSearchViewModel>(std::move(service));
    auto screen = UIKit::make<VTLocationSearchViewController>(viewModel, input->delegate, shared_from_this());
    viewModel->setView(screen);
    if (presenterType_ == VTViewControllerPresenterType::present)
        navigationController->present(screen, true);
    else
        navigationController->pushViewController(screen, true);
}

} // namespace VantraCore
