#pragma once
// Presents the filter screen modally, in a navigation controller of its own whose bar is hidden,
// and pushes the place search inside it. The screen keeps the coordinator; the opener keeps none.

#include "VantraCore/Main/Coordinators/VTNavigationCoordinator.h"

#include <memory>

namespace UIKit {
class UINavigationController;
}

namespace VantraCore {

class VTLocationSearchViewControllerDelegate;

class VTFindCareFilterCoordinator : public VTNavigationCoordinator,
                                    public std::enable_shared_from_this<VTFindCareFilterCoordinator> {
public:
    explicit VTFindCareFilterCoordinator(std::shared_ptr<UIKit::UINavigationController> navigationController);

    using VTNavigationCoordinator::start;
    // With a VTFindCareFilterInput only; anything else presents nothing.
    void start(const std::any& data) override;
    // Pushes the place search on the filter's own navigation controller; nothing before start.
    void navigateToLocationSearch(const std::shared_ptr<VTLocationSearchViewControllerDelegate>& delegate);

    std::shared_ptr<UIKit::UINavigationController> childNavigationController() const {
        return childNavigationController_.lock();
    }

private:
    std::weak_ptr<UIKit::UINavigationController> navigationController_;
    // Weak: the presented navigation controller holds the screen, which holds this coordinator.
    std::weak_ptr<UIKit::UINavigationController> childNavigationController_;
};

} // namespace VantraCore
