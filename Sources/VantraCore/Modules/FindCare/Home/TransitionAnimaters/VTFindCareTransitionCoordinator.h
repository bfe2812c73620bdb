#pragma once
// The navigation controller's delegate while the find-care search is pushed and popped: one
// field animator per push and per pop, the standard animation for anything else. Stateless; the
// coordinator that opens the search owns it (the navigation controller holds it weakly).

#include "UIKit/UINavigationControllerDelegate.h"

namespace VantraCore {

class VTFindCareTransitionCoordinator final : public UIKit::UINavigationControllerDelegate {
public:
    std::shared_ptr<UIKit::UIViewControllerAnimatedTransitioning>
    animationControllerFor(UIKit::UINavigationController& navigationController,
                           UIKit::UINavigationControllerOperation operation, UIKit::UIViewController& from,
                           UIKit::UIViewController& to) override;
};

} // namespace VantraCore
