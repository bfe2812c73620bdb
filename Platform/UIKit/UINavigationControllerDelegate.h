#pragma once
// Hears a navigation controller's transitions and may supply a custom animator for a push or pop
// (nullptr: the standard slide).

#include <memory>

namespace UIKit {

class UINavigationController;
class UIViewController;
class UIViewControllerAnimatedTransitioning;

enum class UINavigationControllerOperation { none, push, pop };

class UINavigationControllerDelegate {
public:
    virtual ~UINavigationControllerDelegate() = default;
    virtual void willShow(UINavigationController& /*navigationController*/, UIViewController& /*viewController*/,
                          bool /*animated*/) {}
    virtual void didShow(UINavigationController& /*navigationController*/, UIViewController& /*viewController*/,
                         bool /*animated*/) {}
    // navigationController(_:animationControllerFor:from:to:)
    virtual std::shared_ptr<UIViewControllerAnimatedTransitioning>
    animationControllerFor(UINavigationController& /*navigationController*/, UINavigationControllerOperation /*operation*/,
                           UIViewController& /*from*/, UIViewController& /*to*/) {
        return nullptr;
    }
};

} // namespace UIKit
