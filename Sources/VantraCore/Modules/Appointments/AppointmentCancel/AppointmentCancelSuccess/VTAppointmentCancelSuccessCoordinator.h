#pragma once
// Presents the cancellation confirmation over the whole screen; its OK returns the selected tab
// to its first screen through the root coordinator. Held only by the confirmation.

#include "VantraCore/Main/Coordinators/VTNavigationCoordinator.h"

#include <memory>

namespace UIKit {
class UINavigationController;
}

namespace VantraCore {

class VTAppointmentCancelSuccessCoordinator : public VTNavigationCoordinator,
                                              public std::enable_shared_from_this<VTAppointmentCancelSuccessCoordinator> {
public:
    explicit VTAppointmentCancelSuccessCoordinator(std::shared_ptr<UIKit::UINavigationController> navigationController);

    using VTNavigationCoordinator::start;
    void start() override;
    // Nothing without a root coordinator.
    void popToRootViewController();

private:
    std::weak_ptr<UIKit::UINavigationController> navigationController_;
};

} // namespace VantraCore
