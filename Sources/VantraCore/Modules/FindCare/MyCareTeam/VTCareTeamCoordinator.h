#pragma once
// Opens the care-team screen on a navigation controller and leads from it to the practitioner
// screen and the find-care home. The screen keeps this coordinator; the coordinator keeps the
// navigation controller weakly, so nothing outlives the popped screen.

#include "VantraCore/Main/Coordinators/VTNavigationCoordinator.h"

#include <memory>

namespace UIKit {
class UINavigationController;
}

namespace VantraCore {

class VTPractitionerModel;
class VTServiceRequestModel;

class VTCareTeamCoordinator : public VTNavigationCoordinator,
                              public std::enable_shared_from_this<VTCareTeamCoordinator> {
public:
    explicit VTCareTeamCoordinator(std::shared_ptr<UIKit::UINavigationController> navigationController);

    using VTNavigationCoordinator::start;
    // Builds the two services over the FHIR source, the view model and the screen, and pushes it.
    void start() override;

    void navigateToPractitionerScreen(const std::shared_ptr<VTPractitionerModel>& practitionerModel);
    void navigateToFindCareScreen();
    // A service still to be scheduled has no screen of its own yet.
    void navigateToToBeScheduledScreen(const std::shared_ptr<VTServiceRequestModel>&) {}

private:
    std::weak_ptr<UIKit::UINavigationController> navigationController_;
};

} // namespace VantraCore
