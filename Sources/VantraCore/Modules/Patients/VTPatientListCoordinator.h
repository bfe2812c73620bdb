#pragma once
// Opens the patient list on a navigation controller and hands over to the tab
// bar once a patient is picked. The screen keeps the coordinator; the
// coordinator refers to the navigation controller weakly, so closing the stack
// releases all three.

#include "VantraCore/Main/Coordinators/VTNavigationCoordinator.h"

#include <memory>

namespace UIKit {
class UINavigationController;
}

namespace VantraCore {

class VTPatientListCoordinator : public VTNavigationCoordinator,
                                 public std::enable_shared_from_this<VTPatientListCoordinator> {
public:
    explicit VTPatientListCoordinator(std::shared_ptr<UIKit::UINavigationController> navigationController);

    std::shared_ptr<UIKit::UINavigationController> navigationController() const {
        return navigationController_.lock();
    }

    using VTNavigationCoordinator::start;
    // Builds the service, view model and screen and pushes the screen, animated.
    void start() override;
    // The hub's root coordinator shows the tab bar; nothing without one.
    virtual void navigateToDashboard();

private:
    std::weak_ptr<UIKit::UINavigationController> navigationController_;
};

} // namespace VantraCore
