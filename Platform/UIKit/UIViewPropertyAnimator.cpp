/*
 * Collects animation blocks and completions, then hands them to UIViewAnimation::run as one group
 * when started. The state gates the calls: a start takes effect only from inactive, a stop only
 * from active. The group's completion handler resets the state and tells the completions how the
 * run ended. Start and stop call shared_from_this, so the object must be owned by a shared_ptr, as
 * make arranges.
 */
#include "UIKit/UIViewPropertyAnimator.h"

namespace UIKit {

UIViewPropertyAnimator::UIViewPropertyAnimator(double duration, UIViewAnimationCurve curve,
                                               std::function<void()> animations)
    : duration_(duration), curve_(curve) {
    // The default argument is an empty function, and calling one would throw
    // std::bad_function_call.
    if (animations)
        animations_.push_back(std::move(animations));
}

std::shared_ptr<UIViewPropertyAnimator> UIViewPropertyAnimator::make(double duration, UIViewAnimationCurve curve,
                                                                     std::function<void()> animations) {
    return std::make_shared<UIViewPropertyAnimator>(duration, curve, std::move(animations));
}

void UIViewPropertyAnimator::addAnimations(std::function<void()> animations) {
    animations_.push_back(std::move(animations));
}

void UIViewPropertyAnimator::addCompletion(std::function<void(UIViewAnimatingPosition)> completion) {
    completions_.push_back(std::move(completion));
}

void UIViewPropertyAnimator::startAnimation() {
    startAnimation(0);
}

void UIViewPropertyAnimator::startAnimation(double afterDelay) {
    if (state_ != UIViewAnimatingState::inactive)
        return;
    state_ = UIViewAnimatingState::active;
    // The animator stays alive until it ends, as the platform keeps a running animator.
    auto self = shared_from_this();
    group_ = UIViewAnimation::run(
        {duration_, afterDelay, options(curve_), false},
        [this] {
            for (const auto& a : animations_)
                a();
        },
        [self](bool finished) {
            // Reset before the completions run, so one of them sees an idle animator and may start
            // it again.
            self->state_ = UIViewAnimatingState::inactive;
            self->group_ = 0;
            const auto position = finished ? UIViewAnimatingPosition::end : UIViewAnimatingPosition::current;
            // Taken out of the member first: a completion that adds another does not disturb this
            // loop, and each runs for one ending only.
            auto completions = std::move(self->completions_);
            for (const auto& c : completions)
                c(position);
        });
}

void UIViewPropertyAnimator::stopAnimation(bool withoutFinishing) {
    if (state_ != UIViewAnimatingState::active)
        return;
    // Cancelling may release the handler's reference; this one keeps the object valid for the
    // state write below.
    auto self = shared_from_this();
    if (group_)
        UIViewAnimation::cancel(group_, !withoutFinishing);
    state_ = withoutFinishing ? UIViewAnimatingState::inactive : UIViewAnimatingState::stopped;
}

bool UIViewPropertyAnimator::isRunning() const {
    return state_ == UIViewAnimatingState::active;
}

} // namespace UIKit
