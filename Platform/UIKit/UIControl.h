/*
 * Actions live in one list of type-erased closures, each stored with a raw target address and a
 * bit mask of events. The two addTarget templates wrap a member function in such a closure, so
 * targets of unrelated types share the list without being owned by it. State and Event are bit
 * sets held in scoped enums, and the free functions at the end supply the combining and testing
 * that scoped enums lack. Tracking is split into virtual begin, continue, end and cancel steps,
 * which a subclass can override separately from the touch handlers.
 */
#pragma once
// The base of buttons, switches and other controls: enabled/selected/highlighted state,
// touch tracking (highlight while the finger is inside), and target-action for touch and
// value events. Targets are held weakly. Values set in code send no events.

#include "UIKit/UIView.h"

#include <functional>

namespace UIKit {

class UIControl : public UIView {
public:
    // normal is the absence of bits, not a bit of its own, so contains(s, State::normal) is true
    // for every s; compare with == to test for it.
    enum class State : unsigned {
        normal = 0,
        highlighted = 1 << 0,
        disabled = 1 << 1,
        selected = 1 << 2,
        focused = 1 << 3
    };
    // Each event is one bit, so a single registration can cover several: touchDown | touchUpInside
    // is 0x41.
    enum class Event : unsigned {
        touchDown = 1 << 0,
        touchDownRepeat = 1 << 1,
        touchDragInside = 1 << 2,
        touchDragOutside = 1 << 3,
        touchDragEnter = 1 << 4,
        touchDragExit = 1 << 5,
        touchUpInside = 1 << 6,
        touchUpOutside = 1 << 7,
        touchCancel = 1 << 8,
        valueChanged = 1 << 12,
        primaryActionTriggered = 1 << 13,
        editingDidBegin = 1 << 16,
        editingChanged = 1 << 17,
        editingDidEnd = 1 << 18,
        editingDidEndOnExit = 1 << 19,
        // Spans bits 0 to 11 and so takes in the nine touch events above, while valueChanged at
        // bit 12 (0x1000) stays outside.
        allTouchEvents = 0x0FFF,
        allEditingEvents = 0x000F0000,
        // Needs the unsigned underlying type: this value does not fit a 32-bit signed int.
        allEvents = 0xFFFFFFFF,
    };
    enum class ContentHorizontalAlignment { center, left, right, fill, leading, trailing };
    enum class ContentVerticalAlignment { center, top, bottom, fill };

    using UIView::UIView;
    void build() override;

    // action() or action(Sender*) on a target held weakly.
    template <class T> void addTarget(const std::shared_ptr<T>& target, void (T::*action)(), Event events) {
        // Capturing a shared_ptr instead would form a cycle whenever the target owns the control.
        std::weak_ptr<T> weak = target;
        // The raw address identifies the registration; the call itself goes through the weak
        // pointer.
        addInvocation(target.get(), events, [weak, action](UIControl&) {
            // The locked pointer keeps the target alive until the action returns. If the target is
            // already gone, the closure does nothing.
            if (auto t = weak.lock())
                ((*t).*action)();
        });
    }
    template <class T, class Sender>
    void addTarget(const std::shared_ptr<T>& target, void (T::*action)(Sender*), Event events) {
        std::weak_ptr<T> weak = target;
        addInvocation(target.get(), events, [weak, action](UIControl& c) {
            // The cast gives nullptr when the control is not a Sender, so the action still runs,
            // with a null argument.
            if (auto t = weak.lock())
                ((*t).*action)(dynamic_cast<Sender*>(&c));
        });
    }
    // A closure action; it should capture its owner weakly.
    void addAction(std::function<void()> action, Event events);
    // Removes the target's actions for those events (nullptr: every target, closures included).
    void removeTarget(const void* target, Event events);
    // Runs the actions registered for any of `events`, in the order they were added.
    void sendActions(Event events);

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    State state() const;
    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }

    ContentHorizontalAlignment contentHorizontalAlignment() const { return horizontalAlignment_; }
    virtual void setContentHorizontalAlignment(ContentHorizontalAlignment a) { horizontalAlignment_ = a; }
    ContentVerticalAlignment contentVerticalAlignment() const { return verticalAlignment_; }
    virtual void setContentVerticalAlignment(ContentVerticalAlignment a) { verticalAlignment_ = a; }

    virtual bool beginTracking(UITouch& touch, UIEvent* event);
    virtual bool continueTracking(UITouch& touch, UIEvent* event);
    virtual void endTracking(UITouch* touch, UIEvent* event);
    virtual void cancelTracking(UIEvent* event);

    // A disabled control takes no touches; they reach whatever lies behind it.
    std::shared_ptr<UIView> hitTest(CGPoint point, UIEvent* event) override;
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

    bool isAccessibilityElement() const override;
    UIAccessibilityTraits accessibilityTraits() const override;

private:
    struct Invocation {
        const void* target;
        Event events;
        // Takes the control as a parameter so that one signature serves actions with and without a
        // sender.
        std::function<void(UIControl&)> call;
    };
    void addInvocation(const void* target, Event events, std::function<void(UIControl&)> call);

    std::vector<Invocation> invocations_;
    ContentHorizontalAlignment horizontalAlignment_ = ContentHorizontalAlignment::center;
    ContentVerticalAlignment verticalAlignment_ = ContentVerticalAlignment::center;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
};

constexpr UIControl::Event operator|(UIControl::Event a, UIControl::Event b) {
    return static_cast<UIControl::Event>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
// True when the masks share at least one bit: allTouchEvents and touchUpInside give 0x0FFF & 0x40
// = 0x40. A mask without bits intersects nothing.
constexpr bool intersects(UIControl::Event a, UIControl::Event b) {
    return (static_cast<unsigned>(a) & static_cast<unsigned>(b)) != 0;
}
constexpr UIControl::State operator|(UIControl::State a, UIControl::State b) {
    return static_cast<UIControl::State>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
// Requires all bits of `flag`, unlike intersects: selected (4) does not contain highlighted |
// selected (5), because 4 & 5 is 4.
constexpr bool contains(UIControl::State set, UIControl::State flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}

} // namespace UIKit
