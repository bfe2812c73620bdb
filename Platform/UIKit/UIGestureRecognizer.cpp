/*
 * Holds the state, touch list and action list that concrete recognizers build on. The touch
 * handlers feed trackTouches, from which location is computed, and state changes go through
 * setState, which asks for permission, notes whether the view's touch is to be cancelled and runs
 * the actions. reset then clears the state and the touches for the next sequence.
 */
#include "UIKit/UIGestureRecognizer.h"

#include "UIKit/UITouch.h"
#include "UIKit/UIView.h"

#include <algorithm>

namespace UIKit {

void UIGestureRecognizer::addInvocation(const void* target, std::function<void(UIGestureRecognizer&)> call) {
    invocations_.push_back({target, std::move(call)});
}

// Closures from addAction are stored with a null target, so only a null argument removes them,
// together with all other entries.
void UIGestureRecognizer::removeTarget(const void* target) {
    std::erase_if(invocations_, [&](const Invocation& i) { return !target || i.target == target; });
}

void UIGestureRecognizer::setEnabled(bool enabled) {
    enabled_ = enabled;
    // setState lets cancelled through although enabled_ is already false, so the targets hear that
    // the running gesture has stopped.
    if (!enabled && (state_ == State::began || state_ == State::changed))
        setState(State::cancelled);
}

// Averages the touches that still exist: (10, 20) and (30, 40) give (20, 30).
CGPoint UIGestureRecognizer::location(const UIView* in) const {
    CGPoint sum;
    std::size_t count = 0;
    for (const auto& w : touches_) {
        if (auto t = w.lock()) {
            sum = sum + t->locationInWindow();
            ++count;
        }
    }
    // Once every touch object is gone, the last position seen by trackTouches is used, which also
    // avoids dividing by zero.
    const CGPoint window =
        count ? CGPoint{sum.x / double(count), sum.y / double(count)} : lastLocationInWindow_;
    return in ? in->convertFrom(window, nullptr) : window;
}

// Adds each touch once and does not remove it when it ends, so numberOfTouches still counts ended
// touches until reset.
void UIGestureRecognizer::trackTouches(const UITouchSet& touches) {
    for (const auto& t : touches) {
        const bool known =
            std::any_of(touches_.begin(), touches_.end(), [&](auto& w) { return w.lock() == t; });
        if (!known)
            touches_.push_back(t);
        lastLocationInWindow_ = t->locationInWindow();
    }
}

void UIGestureRecognizer::touchesBegan(const UITouchSet& touches, UIEvent*) {
    trackTouches(touches);
}
void UIGestureRecognizer::touchesMoved(const UITouchSet& touches, UIEvent*) {
    trackTouches(touches);
}
void UIGestureRecognizer::touchesEnded(const UITouchSet& touches, UIEvent*) {
    trackTouches(touches);
}
void UIGestureRecognizer::touchesCancelled(const UITouchSet& touches, UIEvent*) {
    trackTouches(touches);
    // A gesture under way reports cancelled to its targets, while one still possible changes to
    // failed, which calls no action.
    if (state_ == State::began || state_ == State::changed)
        setState(State::cancelled);
    else if (state_ == State::possible)
        setState(State::failed);
}

void UIGestureRecognizer::reset() {
    // Assigned directly, because setState would ignore `possible` on a disabled recognizer.
    state_ = State::possible;
    touches_.clear();
    cancelledTouches_ = false;
}

bool UIGestureRecognizer::shouldBegin() {
    if (auto d = delegate(); d && !d->gestureRecognizerShouldBegin(*this))
        return false;
    if (auto v = view(); v && !v->gestureRecognizerShouldBegin(*this))
        return false;
    return true;
}

void UIGestureRecognizer::setState(State state) {
    if (!enabled_ && state != State::cancelled && state != State::failed)
        return;
    // Permission is asked only on leaving possible, at began or, for a gesture that skips it, at
    // ended. A refusal ends in failed without calling the targets.
    if ((state == State::began || state == State::ended) && state_ == State::possible && !shouldBegin()) {
        state_ = State::failed;
        return;
    }
    state_ = state;
    const bool fires = state == State::began || state == State::changed || state == State::ended ||
                       state == State::cancelled;
    // Set before the actions run, so hasCancelledTouches is already true inside them.
    if ((state == State::began || state == State::ended) && cancelsTouchesInView_)
        cancelledTouches_ = true;
    if (!fires)
        return;
    // An action may drop the last outside reference to the recognizer. The call throws if no
    // shared_ptr owns this object.
    auto keepAlive = shared_from_this();
    const auto invocations = invocations_; // an action may remove targets
    for (const auto& i : invocations)
        i.call(*this);
}

} // namespace UIKit
