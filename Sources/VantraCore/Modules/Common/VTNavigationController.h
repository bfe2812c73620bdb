#pragma once
// The app's navigation controller: it makes itself the delegate of its back swipe, so that the
// swipe works on every pushed screen, also those that show the app's own back item in place of
// the system one, and never starts on the first screen of the stack.

#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UINavigationController.h"

namespace VantraCore {

class VTNavigationController : public UIKit::UINavigationController,
                               public UIKit::UIGestureRecognizerDelegate {
public:
    // Create with UIKit::make<VTNavigationController>() or (rootViewController).
    using UINavigationController::UINavigationController;

    void viewDidLoad() override;
    // The back swipe only with two or more screens; any other recogniser it delegates may begin.
    bool gestureRecognizerShouldBegin(UIKit::UIGestureRecognizer& recognizer) override;
};

} // namespace VantraCore
