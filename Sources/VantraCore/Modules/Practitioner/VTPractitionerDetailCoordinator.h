#pragma once
// The way into the practitioner screen, from any list of practitioners:
//
//     std::make_shared<VTPractitionerDetailCoordinator>(navigationController)
//         ->start(VTPractitionerDetailInput{practitioner, std::nullopt});
//
// It pushes the screen on that navigation controller, with a coordinator of its own that the
// screen keeps; the screen leads on from there to a location's details (pushed) and to the
// booking flow (presented), through the creators table. The stack is held weakly, since the
// stack holds the screen that holds this coordinator.

#include "VantraCore/Main/Coordinators/VTNavigationCoordinator.h"
#include "VantraCore/Modules/BookAppointment/VTBookAppointmentTransaction.h"

#include <memory>

namespace UIKit {
class UINavigationController;
}

namespace VantraCore {

class VTLocationModel;

class VTPractitionerDetailCoordinator : public VTNavigationCoordinator {
public:
    explicit VTPractitionerDetailCoordinator(
        const std::shared_ptr<UIKit::UINavigationController>& navigationController);

    std::shared_ptr<UIKit::UINavigationController> navigationController() const {
        return navigationController_.lock();
    }

    using VTNavigationCoordinator::start;
    // Pushes the screen, animated, for a VTPractitionerDetailInput; any other data or none does
    // nothing.
    void start(const std::any& data) override;
    // The booking flow, from its first step, with the record.
    virtual void presentBookAppointmentParentViewController(const VTBookAppointmentTransaction& data);
    // The location's details, pushed.
    virtual void navigateToLocationDetails(const std::shared_ptr<VTLocationModel>& data);

private:
    std::weak_ptr<UIKit::UINavigationController> navigationController_;
};

} // namespace VantraCore
