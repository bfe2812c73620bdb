#pragma once
// Builds the signed-in tab bar: one navigation controller per tab, whose root screen the tab's
// own coordinator (made through the coordinator creators) pushes at once, all five in a
// VTTabBarController that becomes the window's root. The tab bar controller owns this
// coordinator; this coordinator owns the tab coordinators.

#include "VantraCore/Main/Coordinators/VTRootCoordinator.h"

#include <memory>
#include <vector>

namespace UIKit {
class UIViewController;
class UIWindow;
} // namespace UIKit

namespace VantraCore {

class VTNavigationCoordinator;

class VTTabBarCoordinator : public VTRootCoordinator,
                            public std::enable_shared_from_this<VTTabBarCoordinator> {
public:
    // The window is held weakly: it owns the tab bar controller, which owns this coordinator.
    explicit VTTabBarCoordinator(const std::shared_ptr<UIKit::UIWindow>& window);

    using VTRootCoordinator::start;
    // Builds every tab and replaces the window's root with the tab bar controller. A tab whose
    // creator is missing stays empty (logged).
    void start() override;

private:
    std::vector<std::shared_ptr<UIKit::UIViewController>> createViewControllers();

    std::vector<std::shared_ptr<VTNavigationCoordinator>> childCoordinators_;
    std::weak_ptr<UIKit::UIWindow> window_;
};

} // namespace VantraCore
