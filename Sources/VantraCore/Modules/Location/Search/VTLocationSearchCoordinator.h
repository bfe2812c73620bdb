#pragma once
// Opens the place search from a caller's navigation controller, started with a
// VTLocationSearchCoordinatorInput: presented modally on its own, or pushed on the caller's
// stack. The screen keeps the coordinator and closes itself through it; the coordinator holds
// the navigation controller weakly, so closing the search releases screen, model and
// coordinator.

#include "VantraCore/Main/Coordinators/VTNavigationCoordinator.h"
#include "VantraCore/Modules/Location/Search/VTViewControllerPresenterType.h"

#include <memory>

namespace UIKit {
class UINavigationController;
}

namespace VantraCore {

class VTPlacesServiceProtocol;

class VTLocationSearchCoordinator : public VTNavigationCoordinator,
                                    public std::enable_shared_from_this<VTLocationSearchCoordinator> {
public:
    // Without a places service, each start makes one on the shared network manager.
    explicit VTLocationSearchCoordinator(std::shared_ptr<UIKit::UINavigationController> navigationController,
                                         std::shared_ptr<VTPlacesServiceProtocol> placesService = nullptr);

    // How the running search was shown; `present` until started.
    VTViewControllerPresenterType presenterType() const { return presenterType_; }

    using VTNavigationCoordinator::start;
    // Any other input opens nothing.
    void start(const std::any& data) override;

private:
    std::weak_ptr<UIKit::UINavigationController> navigationController_;
    const std::shared_ptr<VTPlacesServiceProtocol> placesService_;
    VTViewControllerPresenterType presenterType_ = VTViewControllerPresenterType::present;
};

} // namespace VantraCore
