/*
 * Picks the animator for a navigation change from the operation alone, ignoring both screens, and
 * makes a new one each time so that no animation state carries over between transitions.
 */
#include "VTFindCareTransitionCoordinator.h"

#include "VTSearchFieldPopAnimator.h"
#include "VTSearchFieldPushAnimator.h"

namespace VantraCore {

std::shared_ptr<UIKit::UIViewControllerAnimatedTransitioning>
VTFindCareTransitionCoordinator::animationControllerFor(UIKit::UINavigationController&,
                                                        UIKit::UINavigationControllerOperation operation,
                                                        UIKit::UIViewController&, UIKit::UIViewController&) {
    switch (operation) {
    case UIKit::UINavigationControllerOperation::push:
        return std::make_shared<VTSearchFieldPushAnimator>();
    case UIKit::UINavigationControllerOperation::pop:
        return std::make_shared<VTSearchFieldPopAnimator>();
    case UIKit::UINavigationControllerOperation::none:
        break;
    }
    // Reached for none; with no default case above, compilers can warn about an unhandled
    // operation.
    return nullptr;
}

} // namespace VantraCore
