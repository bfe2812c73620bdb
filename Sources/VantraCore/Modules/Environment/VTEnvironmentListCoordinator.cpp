/*
 * Wires up the environment list and pushes it. The view model is made first because the controller
 * takes it in its constructor.
 */
#include "VantraCore/Modules/Environment/VTEnvironmentListCoordinator.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UIView.h"
#include "VantraCore/Modules/Environment/VTEnvironmentListViewController.h"
#include "VantraCore/Modules/Environment/VTEnvironmentListViewodel.h"

namespace VantraCore {

VTEnvironmentListCoordinator::VTEnvironmentListCoordinator(
    const std::shared_ptr<UIKit::UINavigationController>& navigationController)
    : navigationController_(navigationController) {}

void VTEnvironmentListCoordinator::start() {
    auto navigationController = navigationController_.lock();
    if (!navigationController)
        return;
    auto viewModel = std::make_shared<VTEnvironmentListViewodel>();
    // shared_from_this() requires that a shared_ptr already owns this coordinator.
    auto viewController = UIKit::make<VTEnvironmentListViewController>(viewModel, shared_from_this());
    // The link back to the screen is set before the push, so a choice can close it.
    viewModel->setView(viewController);
    navigationController->pushViewController(viewController, true);
}

} // namespace VantraCore
