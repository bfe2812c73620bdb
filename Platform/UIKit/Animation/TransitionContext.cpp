/*
 * Carries one controller transition from start to finish. Starting it builds a context that holds
 * itself alive, suspends interaction events and hands control to the animator, or to the standard
 * animation when there is none. That code must call completeTransition, which resumes events,
 * reports the result and releases the context.
 */
#include "UIKit/Animation/TransitionContext.h"

#include "UIKit/UIApplication.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

#include <utility>

namespace UIKit {

void TransitionContext::run(Parts parts, std::shared_ptr<UIViewControllerAnimatedTransitioning> animator,
                            const Standard& standard, std::function<void(bool)> done) {
    auto context = std::make_shared<TransitionContext>(std::move(parts));
    context->animator_ = std::move(animator);
    context->done_ = std::move(done);
    // This self-reference keeps the context alive after run returns, and doubles as the "not yet
    // completed" flag.
    context->keepAlive_ = context;
    UIApplication::shared().beginIgnoringInteractionEvents();
    if (context->animator_)
        context->animator_->animateTransition(*context);
    else
        standard(*context);
}

std::shared_ptr<UIViewController>
TransitionContext::viewController(UITransitionContextViewControllerKey key) const {
    return key == UITransitionContextViewControllerKey::from ? parts_.from : parts_.to;
}

std::shared_ptr<UIView> TransitionContext::view(UITransitionContextViewKey key) const {
    return key == UITransitionContextViewKey::from ? parts_.fromView : parts_.toView;
}

CGRect TransitionContext::initialFrame(const UIViewController& controller) const {
    if (parts_.from.get() == &controller && parts_.fromView)
        return parts_.fromView->frame();
    return {};
}

CGRect TransitionContext::finalFrame(const UIViewController& controller) const {
    if (parts_.to.get() == &controller)
        return parts_.toFinalFrame;
    return {};
}

void TransitionContext::completeTransition(bool didComplete) {
    // A second call finds the reference empty, so events resume and done_ runs just once.
    if (!keepAlive_)
        return;
    // The local holds the context until this function returns, even if done_ drops other
    // references.
    auto self = std::move(keepAlive_);
    cancelled_ = !didComplete;
    UIApplication::shared().endIgnoringInteractionEvents();
    if (done_)
        std::exchange(done_, nullptr)(didComplete);
    if (animator_)
        animator_->animationEnded(didComplete);
}

} // namespace UIKit
