/*
 * Default pop and dismiss steps for feature coordinators, working from the screen passed in.
 */
#include "VantraCore/Main/Coordinators/VTNavigationCoordinator.h"

#include "UIKit/UINavigationController.h"

namespace VantraCore {

void VTNavigationCoordinator::popViewController(
    const std::shared_ptr<UIKit::UIViewController>& viewController) const {
    // A null screen and one outside any navigation controller both give nullptr here, so neither
    // pops.
    if (auto navigationController = viewController ? viewController->navigationController() : nullptr)
        navigationController->popViewController(true);
}

void VTNavigationCoordinator::dismissViewController(
    const std::shared_ptr<UIKit::UIViewController>& viewController) const {
    if (viewController)
        viewController->dismiss(true);
}

} // namespace VantraCore
