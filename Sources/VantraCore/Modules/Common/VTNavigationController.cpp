/*
 * Once its view has loaded, it takes over the back swipe, then answers each request to begin from
 * the current depth of the stack.
 */
#include "VantraCore/Modules/Common/VTNavigationController.h"

namespace VantraCore {

void VTNavigationController::viewDidLoad() {
    UINavigationController::viewDidLoad();
    if (const auto& swipe = interactivePopGestureRecognizer()) {
        swipe->setDelegate(std::dynamic_pointer_cast<VTNavigationController>(shared_from_this()));
        swipe->setEnabled(true);
    }
}

bool VTNavigationController::gestureRecognizerShouldBegin(UIKit::UIGestureRecognizer& recognizer) {
    // Compared by address: one screen on the stack gives false, two give true.
    if (&recognizer == interactivePopGestureRecognizer().get())
        return viewControllers().size() > 1;
    return true;
}

} // namespace VantraCore
