#pragma once
// Runs one controller transition (push, pop, present, dismiss) through a custom animator or a
// standard animation, and reports the end once. Touches are ignored while it runs.

#include "UIKit/UIViewControllerAnimatedTransitioning.h"

#include <functional>
#include <memory>

namespace UIKit {

class TransitionContext final : public UIViewControllerContextTransitioning,
                                public std::enable_shared_from_this<TransitionContext> {
public:
    struct Parts {
        std::shared_ptr<UIView> container;
        std::shared_ptr<UIViewController> from, to;
        std::shared_ptr<UIView> fromView, toView;
        CGRect toFinalFrame;
        bool animated = true;
    };
    using Standard = std::function<void(TransitionContext&)>;

    // `animator` nullptr: `standard` animates. `done` runs once, when the transition completes.
    static void run(Parts parts, std::shared_ptr<UIViewControllerAnimatedTransitioning> animator,
                    const Standard& standard, std::function<void(bool completed)> done);

    // The standard duration of pushes, pops and presentations.
    static constexpr double standardDuration = 0.35;

    std::shared_ptr<UIView> containerView() const override { return parts_.container; }
    std::shared_ptr<UIViewController> viewController(UITransitionContextViewControllerKey key) const override;
    std::shared_ptr<UIView> view(UITransitionContextViewKey key) const override;
    CGRect initialFrame(const UIViewController& controller) const override;
    CGRect finalFrame(const UIViewController& controller) const override;
    bool isAnimated() const override { return parts_.animated; }
    bool transitionWasCancelled() const override { return cancelled_; }
    void completeTransition(bool didComplete) override;

    explicit TransitionContext(Parts parts) : parts_(std::move(parts)) {}

private:
    Parts parts_;
    std::shared_ptr<UIViewControllerAnimatedTransitioning> animator_;
    std::function<void(bool)> done_;
    std::shared_ptr<TransitionContext> keepAlive_;
    bool cancelled_ = false;
};

} // namespace UIKit
