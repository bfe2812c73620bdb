/*
 * Turns touches on a control into events and runs the actions registered for them. The touch
 * handlers follow the first touch of the set, consult the overridable tracking hooks, update the
 * inside and highlighted state and then call sendActions, which runs each registration whose event
 * mask overlaps. Actions must be sent on the main thread. Enabled, selected and highlighted are
 * separate flags that state() joins into one bit mask.
 */
#include "UIKit/UIControl.h"

#include "Foundation/Thread.h"
#include "UIKit/UITouch.h"

namespace UIKit {

void UIControl::build() {
    UIView::build();
}

void UIControl::addInvocation(const void* target, Event events, std::function<void(UIControl&)> call) {
    invocations_.push_back({target, events, std::move(call)});
}

void UIControl::addAction(std::function<void()> action, Event events) {
    // Stored with a null target, so removeTarget reaches it only when called with a null target.
    addInvocation(nullptr, events, [action = std::move(action)](UIControl&) { action(); });
}

void UIControl::removeTarget(const void* target, Event events) {
    for (auto& i : invocations_) {
        // A null target matches each registration. Only the given events are cleared: one for
        // touchDown and touchUpInside that loses touchDown still fires on touchUpInside, and it is
        // erased once no event is left.
        if (target && i.target != target)
            continue;
        i.events = static_cast<Event>(static_cast<unsigned>(i.events) & ~static_cast<unsigned>(events));
    }
    std::erase_if(invocations_, [](const Invocation& i) { return static_cast<unsigned>(i.events) == 0; });
}

void UIControl::sendActions(Event events) {
    Foundation::dispatchPreconditionOnMain();
    // An action may drop the last outside reference to this control; this one keeps it alive until
    // the loop ends.
    auto keepAlive = sharedFromThis();
    const auto invocations = invocations_; // an action may add or remove targets
    for (const auto& i : invocations)
        if (intersects(i.events, events))
            i.call(*this);
}

void UIControl::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (!enabled) {
        // There is no event behind this cancellation, so overrides of cancelTracking must accept
        // null.
        if (tracking_)
            cancelTracking(nullptr);
        highlighted_ = false;
    }
    setNeedsDisplay();
}

void UIControl::setSelected(bool selected) {
    selected_ = selected;
    setNeedsDisplay();
}

void UIControl::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    setNeedsDisplay();
}

UIControl::State UIControl::state() const {
    unsigned s = 0;
    if (highlighted_)
        s |= unsigned(State::highlighted);
    if (!enabled_)
        s |= unsigned(State::disabled);
    if (selected_)
        s |= unsigned(State::selected);
    return static_cast<State>(s);
}

bool UIControl::beginTracking(UITouch&, UIEvent*) {
    return true;
}
bool UIControl::continueTracking(UITouch&, UIEvent*) {
    return true;
}
void UIControl::endTracking(UITouch*, UIEvent*) {}
void UIControl::cancelTracking(UIEvent*) {}

// A disabled control takes itself and its subviews out of hit testing.
std::shared_ptr<UIView> UIControl::hitTest(CGPoint p, UIEvent* event) {
    if (!enabled_)
        return nullptr;
    return UIView::hitTest(p, event);
}

void UIControl::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    if (!enabled_ || touches.empty())
        return;
    auto& touch = *touches.front();
    touchInside_ = true;
    tracking_ = beginTracking(touch, event);
    setHighlighted(true);
    // A repeated tap sends both events as one mask, so an action registered for both runs once.
    sendActions(touch.tapCount() > 1 ? Event::touchDown | Event::touchDownRepeat : Event::touchDown);
}

void UIControl::touchesMoved(const UITouchSet& touches, UIEvent* event) {
    if (!enabled_ || touches.empty())
        return;
    auto& touch = *touches.front();
    const bool wasInside = touchInside_;
    touchInside_ = point(touch.location(this), event);
    // Once continueTracking returns false, the hook is not asked again during this touch, but drag
    // events still go out.
    if (tracking_)
        tracking_ = continueTracking(touch, event);
    if (touchInside_ != isHighlighted())
        setHighlighted(touchInside_);
    Event e = touchInside_ ? Event::touchDragInside : Event::touchDragOutside;
    // Crossing the edge adds to the drag event: moving out sends touchDragOutside and
    // touchDragExit in one call.
    if (wasInside != touchInside_)
        e = e | (touchInside_ ? Event::touchDragEnter : Event::touchDragExit);
    sendActions(e);
}

void UIControl::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    if (touches.empty())
        return;
    auto& touch = *touches.front();
    touchInside_ = point(touch.location(this), event);
    if (tracking_)
        endTracking(&touch, event);
    // Tracking and highlight are cleared before the enabled check, so a control disabled during
    // the touch doesn't stay highlighted; it just sends no touch-up event.
    tracking_ = false;
    setHighlighted(false);
    if (!enabled_)
        return;
    sendActions(touchInside_ ? Event::touchUpInside : Event::touchUpOutside);
    touchInside_ = false;
}

// Runs even when disabled or without touches, so the state is always reset.
void UIControl::touchesCancelled(const UITouchSet&, UIEvent* event) {
    if (tracking_)
        cancelTracking(event);
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    sendActions(Event::touchCancel);
}

bool UIControl::isAccessibilityElement() const {
    // Controls are accessibility elements unless a value was set explicitly.
    return explicitAccessibilityElement().value_or(true);
}

UIAccessibilityTraits UIControl::accessibilityTraits() const {
    UIAccessibilityTraits t = UIView::accessibilityTraits();
    if (!enabled_)
        t = t | UIAccessibilityTraits::notEnabled;
    if (selected_)
        t = t | UIAccessibilityTraits::selected;
    return t;
}

} // namespace UIKit
