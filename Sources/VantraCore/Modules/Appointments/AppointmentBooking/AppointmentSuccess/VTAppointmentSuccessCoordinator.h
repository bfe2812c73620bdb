#pragma once
// Presents the booking confirmation over the whole booking flow, in a navigation controller of
// its own, and leads on from it: to the new appointment's details (pushed on that navigation
// controller) or back to the first screen of the tab, which closes the flow. The confirmation
// screen keeps this coordinator; the coordinator refers to both navigation controllers weakly.

#include "VantraCore/Main/Coordinators/VTNavigationCoordinator.h"

#include <memory>
#include <string>

namespace UIKit {
class UINavigationController;
}

namespace VantraCore {

class VTAppointmentSuccessCoordinator final
    : public VTNavigationCoordinator,
      public std::enable_shared_from_this<VTAppointmentSuccessCoordinator> {
public:
    explicit VTAppointmentSuccessCoordinator(
        std::shared_ptr<UIKit::UINavigationController> navigationController)
        : parentNavigationController_(std::move(navigationController)) {}

    std::shared_ptr<UIKit::UINavigationController> navigationController() const {
        return navigationController_.lock();
    }

    using VTNavigationCoordinator::start;
    // Only a VTAppointmentSuccessCoordinatorInput presents the confirmation.
    void start(const std::any& data) override;

    void navigateToAppointmentDetails(const std::string& appointmentStatus, const std::string& appointmentID);
    // The hub's root coordinator returns the selected tab to its first screen.
    void dismissParent();

private:
    std::weak_ptr<UIKit::UINavigationController> parentNavigationController_;
    std::weak_ptr<UIKit::UINavigationController> navigationController_;
};

} // namespace VantraCore
