#pragma once
// Opens the environment list on the sign-in screen's navigation stack, made through the
// creators table's "environmentList" row (the app fills it) or directly:
//
//     std::make_shared<VTEnvironmentListCoordinator>(navigationController)->start();
//
// The screen it pushes keeps it alive; it holds the stack only weakly, since the stack holds
// that screen.

#include "VantraCore/Main/Coordinators/VTNavigationCoordinator.h"

#include <memory>

namespace UIKit {
class UINavigationController;
}

namespace VantraCore {

class VTEnvironmentListCoordinator final : public VTNavigationCoordinator,
                                           public std::enable_shared_from_this<VTEnvironmentListCoordinator> {
public:
    explicit VTEnvironmentListCoordinator(
        const std::shared_ptr<UIKit::UINavigationController>& navigationController);

    std::shared_ptr<UIKit::UINavigationController> navigationController() const {
        return navigationController_.lock();
    }

    using VTNavigationCoordinator::start;
    // Pushes the list, animated; nothing once the stack is gone.
    void start() override;

private:
    std::weak_ptr<UIKit::UINavigationController> navigationController_;
};

} // namespace VantraCore
