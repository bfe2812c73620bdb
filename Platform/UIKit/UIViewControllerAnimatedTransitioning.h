#pragma once
// A custom animation of a push, pop, presentation or dismissal. `animateTransition` must
// eventually call the context's completeTransition.

#include "UIKit/UIViewControllerContextTransitioning.h"

namespace UIKit {

class UIViewControllerAnimatedTransitioning {
public:
    virtual ~UIViewControllerAnimatedTransitioning() = default;
    virtual double transitionDuration(UIViewControllerContextTransitioning* context) = 0;
    virtual void animateTransition(UIViewControllerContextTransitioning& context) = 0;
    virtual void animationEnded(bool /*transitionCompleted*/) {}
};

} // namespace UIKit
