#pragma once
// Supplies custom animators for presenting and dismissing a controller; nullptr keeps the
// standard animation.

#include <memory>

namespace UIKit {

class UIViewController;
class UIViewControllerAnimatedTransitioning;

class UIViewControllerTransitioningDelegate {
public:
    virtual ~UIViewControllerTransitioningDelegate() = default;
    virtual std::shared_ptr<UIViewControllerAnimatedTransitioning>
    animationControllerForPresented(UIViewController& /*presented*/, UIViewController& /*presenting*/,
                                    UIViewController& /*source*/) {
        return nullptr;
    }
    virtual std::shared_ptr<UIViewControllerAnimatedTransitioning>
    animationControllerForDismissed(UIViewController& /*dismissed*/) {
        return nullptr;
    }
};

} // namespace UIKit
