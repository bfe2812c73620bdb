#pragma once
// Opens the notes editor: pushes it, with the client's text, on the client's navigation
// controller (or on this coordinator's own). The editor screen keeps the coordinator; the
// coordinator refers to its navigation controller weakly, so popping the editor frees both.

#include "VantraCore/Main/Coordinators/VTNavigationCoordinator.h"

#include <memory>

namespace UIKit {
class UINavigationController;
}

namespace VantraCore {

class VTCommentsCoordinator final : public VTNavigationCoordinator,
                                    public std::enable_shared_from_this<VTCommentsCoordinator> {
public:
    explicit VTCommentsCoordinator(std::shared_ptr<UIKit::UINavigationController> navigationController)
        : navigationController_(std::move(navigationController)) {}

    std::shared_ptr<UIKit::UINavigationController> navigationController() const {
        return navigationController_.lock();
    }

    using VTNavigationCoordinator::start;
    // Only a VTCommentsModel opens the editor.
    void start(const std::any& data) override;

private:
    std::weak_ptr<UIKit::UINavigationController> navigationController_;
};

} // namespace VantraCore
