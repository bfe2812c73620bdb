#pragma once
// Starts the schedule step on the booking flow's steps stack. Nothing keeps the coordinator
// after start: the pushed screen holds its view model and (weakly) the flow.

#include "VantraCore/Main/Coordinators/VTNavigationCoordinator.h"

#include <memory>

namespace UIKit {
class UINavigationController;
}

namespace VantraCore {

class VTScheduleAppointmentCoordinator final : public VTNavigationCoordinator {
public:
    explicit VTScheduleAppointmentCoordinator(
        std::shared_ptr<UIKit::UINavigationController> navigationController)
        : navigationController_(std::move(navigationController)) {}

    using VTNavigationCoordinator::start;
    // Only a VTScheduleAppointmentInput opens the step.
    void start(const std::any& data) override;

private:
    std::weak_ptr<UIKit::UINavigationController> navigationController_;
};

} // namespace VantraCore
