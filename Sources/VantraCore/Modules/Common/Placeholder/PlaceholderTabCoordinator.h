#pragma once
// The coordinator of a tab without content yet: each start pushes a new placeholder screen of
// type `Screen` onto the tab's navigation controller, animated. It takes no input.

#include "UIKit/UINavigationController.h"
#include "UIKit/UIView.h"
#include "VantraCore/Main/Coordinators/VTNavigationCoordinator.h"

#include <memory>

namespace VantraCore {

template <class Screen> class PlaceholderTabCoordinator : public VTNavigationCoordinator {
public:
    explicit PlaceholderTabCoordinator(std::shared_ptr<UIKit::UINavigationController> navigationController)
        : navigationController_(std::move(navigationController)) {}

    using VTNavigationCoordinator::start;
    void start() override { navigationController_->pushViewController(UIKit::make<Screen>(), true); }

protected:
    const std::shared_ptr<UIKit::UINavigationController> navigationController_;
};

} // namespace VantraCore
