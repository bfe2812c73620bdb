#pragma once
// Opens the location detail on a navigation controller, started with a VTLocationDetailModel
// (any other input opens nothing). The screen keeps the coordinator; the coordinator holds its
// navigation controller weakly, so popping the screen releases screen, model and coordinator.

#include "VantraCore/Main/Coordinators/VTNavigationCoordinator.h"

#include <memory>

namespace UIKit {
class UINavigationController;
}

namespace VantraCore {

class VTLocationDetailCoordinator : public VTNavigationCoordinator,
                                    public std::enable_shared_from_this<VTLocationDetailCoordinator> {
public:
    explicit VTLocationDetailCoordinator(std::shared_ptr<UIKit::UINavigationController> navigationController);

    std::shared_ptr<UIKit::UINavigationController> navigationController() const {
        return navigationController_.lock();
    }

    using VTNavigationCoordinator::start;
    // Builds the location service, view model and screen and pushes the screen, animated.
    void start(const std::any& data) override;

private:
    std::weak_ptr<UIKit::UINavigationController> navigationController_;
};

} // namespace VantraCore
