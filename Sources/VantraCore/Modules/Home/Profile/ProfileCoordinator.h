#pragma once
// Opens the profile on the home tab's navigation controller. The profile screen keeps its
// coordinator, which refers to the navigation controller weakly: popping the screen releases
// the screen, its view model and the coordinator.

#include "VantraCore/Main/Coordinators/VTNavigationCoordinator.h"

#include <memory>

namespace UIKit {
class UINavigationController;
}

namespace VantraCore {

class ProfileCoordinator : public VTNavigationCoordinator,
                           public std::enable_shared_from_this<ProfileCoordinator> {
public:
    explicit ProfileCoordinator(std::shared_ptr<UIKit::UINavigationController> navigationController);

    using VTNavigationCoordinator::start;
    // Pushes the profile, animated.
    void start() override;

private:
    std::weak_ptr<UIKit::UINavigationController> navigationController_;
};

} // namespace VantraCore
