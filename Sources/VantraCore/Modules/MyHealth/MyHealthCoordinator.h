#pragma once
// The my health tab's coordinator: pushes the placeholder screen.

#include "VantraCore/Modules/Common/Placeholder/PlaceholderTabCoordinator.h"
#include "VantraCore/Modules/MyHealth/MyHealthViewController.h"

namespace VantraCore {

class MyHealthCoordinator final : public PlaceholderTabCoordinator<MyHealthViewController> {
public:
    using PlaceholderTabCoordinator::PlaceholderTabCoordinator;

    const std::shared_ptr<UIKit::UINavigationController>& navigationController() const {
        return navigationController_;
    }
};

} // namespace VantraCore
