#pragma once
// The base of the coordinators that push one step screen on the booking flow's steps stack
// (reason, visit type, location, schedule). Nothing keeps such a coordinator after start: the
// pushed screen, with its view model, is all that remains; the stack is held weakly.

#include "VantraCore/Main/Coordinators/VTNavigationCoordinator.h"

#include <memory>

namespace UIKit {
class UINavigationController;
}

namespace VantraCore {

class VTBookAppointmentStepCoordinator : public VTNavigationCoordinator {
public:
    explicit VTBookAppointmentStepCoordinator(
        std::shared_ptr<UIKit::UINavigationController> navigationController)
        : navigationController_(std::move(navigationController)) {}

    using VTNavigationCoordinator::start;

protected:
    std::weak_ptr<UIKit::UINavigationController> navigationController_;
};

} // namespace VantraCore
