/*
 * Embeds one controller's view in another's container, and installs a tap recogniser that ends
 * editing. Both functions call shared_from_this, so the parent or controller passed in must
 * already be owned by a shared_ptr.
 */
#include "VantraCore/Utilities/Extensions/UIViewControllerExtensions.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "UIKit/UITapGestureRecognizer.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

namespace VantraCore {

void addAsChild(UIKit::UIViewController& parent, const std::shared_ptr<UIKit::UIViewController>& child,
                const std::shared_ptr<UIKit::UIView>& container) {
    parent.addChild(child);
    child->view()->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The view has to be in the container before its edges can be pinned there, and didMove
    // follows once it is in place.
    container->addSubview(child->view());
    PlinthUI::constrainEdges(child->view());
    child->didMove(std::static_pointer_cast<UIKit::UIViewController>(parent.shared_from_this()));
}

void listenForKeyboardDismiss(UIKit::UIViewController& controller) {
    auto tap = std::make_shared<UIKit::UITapGestureRecognizer>();
    // Weak, because the controller's view holds the recogniser: a strong capture would close a
    // cycle from controller to view to recogniser to action and keep the screen alive.
    std::weak_ptr<UIKit::UIViewController> weakController =
        std::static_pointer_cast<UIKit::UIViewController>(controller.shared_from_this());
    tap->addAction([weakController](UIKit::UIGestureRecognizer& recognizer) {
        auto screen = weakController.lock();
        if (screen && recognizer.state() == UIKit::UIGestureRecognizer::State::ended)
            screen->view()->endEditing(true);
    });
    tap->setCancelsTouchesInView(false);
    controller.view()->addGestureRecognizer(tap);
}

} // namespace VantraCore
