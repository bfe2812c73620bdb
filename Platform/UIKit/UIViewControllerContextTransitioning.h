#pragma once
// What a custom transition animator is handed: the container its views move in, the two
// controllers and their views, where the incoming controller's view must end, and the call that
// tells the presenting or navigation controller the transition is over.

#include "UIKit/CGRect.h"

#include <memory>

namespace UIKit {

class UIView;
class UIViewController;

enum class UITransitionContextViewControllerKey { from, to };
enum class UITransitionContextViewKey { from, to };

class UIViewControllerContextTransitioning {
public:
    virtual ~UIViewControllerContextTransitioning() = default;
    virtual std::shared_ptr<UIView> containerView() const = 0;
    virtual std::shared_ptr<UIViewController> viewController(UITransitionContextViewControllerKey key) const = 0;
    virtual std::shared_ptr<UIView> view(UITransitionContextViewKey key) const = 0;
    virtual CGRect initialFrame(const UIViewController& controller) const = 0;
    virtual CGRect finalFrame(const UIViewController& controller) const = 0;
    virtual bool isAnimated() const = 0;
    virtual bool transitionWasCancelled() const = 0;
    virtual void completeTransition(bool didComplete) = 0;
};

} // namespace UIKit
