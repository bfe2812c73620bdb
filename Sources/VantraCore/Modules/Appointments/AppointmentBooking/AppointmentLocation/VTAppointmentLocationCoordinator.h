#pragma once
// Starts the location step on the booking flow's steps stack. Nothing keeps the
// coordinator after start: the pushed screen, with its view model, is all that remains.

#include "VantraCore/Main/Coordinators/VTNavigationCoordinator.h"

#include <memory>

namespace UIKit {
class UINavigationController;
}

namespace VantraCore {

class VTAppointmentLocationCoordinator final : public VTNavigationCoordinator {
public:
    explicit VTAppointmentLocationCoordinator(
        std::shared_ptr<UIKit::UINavigationController> navigationController)
        : navigationController_(std::move(navigationController)) {}

    using VTNavigationCoordinator::start;
    // Only a VTAppointmentLocationInput opens the step.
    void start(const std::any& data) override;

private:
    std::weak_ptr<UIKit::UINavigationController> navigationController_;
};

} // namespace VantraCore
