#pragma once
// The home tab's coordinator: builds the dashboard's services, view model and screen on the
// tab's navigation controller, and opens what the dashboard leads to, the profile and the
// practitioner and location details, each through a coordinator made for that one push. The
// screen keeps the coordinator; the coordinator refers to the navigation controller weakly, so
// closing the tab's stack releases all three.

#include "VantraCore/Main/Coordinators/VTNavigationCoordinator.h"

#include <memory>

namespace UIKit {
class UINavigationController;
}

namespace VantraCore {

class VTLocationModel;
class VTPractitionerModel;

class VTHomeCoordinator : public VTNavigationCoordinator,
                          public std::enable_shared_from_this<VTHomeCoordinator> {
public:
    explicit VTHomeCoordinator(std::shared_ptr<UIKit::UINavigationController> navigationController);

    std::shared_ptr<UIKit::UINavigationController> navigationController() const {
        return navigationController_.lock();
    }

    using VTNavigationCoordinator::start;
    // Pushes the dashboard, animated.
    void start() override;
    // The profile.
    virtual void navigateToFirstDestination();
    // The practitioner's details, from the model alone (no id).
    virtual void navigateToPractitionerScreen(const std::shared_ptr<VTPractitionerModel>& practitionerModel);
    // The location's details, from the model alone (no id).
    virtual void navigateToLocationDetails(const std::shared_ptr<VTLocationModel>& data);

private:
    std::weak_ptr<UIKit::UINavigationController> navigationController_;
};

} // namespace VantraCore
