#pragma once
// Turns touches on a view (and its subviews) into a discrete or continuous gesture and calls
// its targets. It sees touches before the view does; once recognized it may cancel the touch
// for the view (cancelsTouchesInView), so a button under a recognized tap does not fire.

#include "UIKit/CGPoint.h"
#include "UIKit/UIResponder.h"

#include <functional>
#include <memory>
#include <vector>

namespace UIKit {

class UIView;
class UIGestureRecognizer;

class UIGestureRecognizerDelegate {
public:
    virtual ~UIGestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(UIGestureRecognizer& /*recognizer*/) { return true; }
    // gestureRecognizer(_:shouldReceive:)
    virtual bool shouldReceive(UIGestureRecognizer& /*recognizer*/, UITouch& /*touch*/) { return true; }
    // gestureRecognizer(_:shouldRecognizeSimultaneouslyWith:)
    virtual bool shouldRecognizeSimultaneouslyWith(UIGestureRecognizer& /*recognizer*/,
                                                   UIGestureRecognizer& /*other*/) {
        return false;
    }
};

class UIGestureRecognizer : public std::enable_shared_from_this<UIGestureRecognizer> {
public:
    enum class State { possible, began, changed, ended, cancelled, failed, recognized = ended };

    UIGestureRecognizer() = default;
    virtual ~UIGestureRecognizer() = default;

    // The target is held weakly; the action runs on the main thread when the gesture fires.
    template <class T> void addTarget(const std::shared_ptr<T>& target, void (T::*action)()) {
        std::weak_ptr<T> weak = target;
        addInvocation(target.get(), [weak, action](UIGestureRecognizer&) {
            if (auto t = weak.lock())
                ((*t).*action)();
        });
    }
    template <class T, class Sender>
    void addTarget(const std::shared_ptr<T>& target, void (T::*action)(Sender*)) {
        std::weak_ptr<T> weak = target;
        addInvocation(target.get(), [weak, action](UIGestureRecognizer& g) {
            if (auto t = weak.lock())
                ((*t).*action)(dynamic_cast<Sender*>(&g));
        });
    }
    void addAction(std::function<void(UIGestureRecognizer&)> action) {
        addInvocation(nullptr, std::move(action));
    }
    void removeTarget(const void* target);

    std::shared_ptr<UIView> view() const { return view_.lock(); }
    State state() const { return state_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
    std::shared_ptr<UIGestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<UIGestureRecognizerDelegate>& delegate) { delegate_ = delegate; }
    // The centroid of the touches it is tracking (the last ones after they end); nullptr = window.
    CGPoint location(const UIView* in) const;
    std::size_t numberOfTouches() const { return touches_.size(); }

    // Touch delivery, called by the window before the touched view hears of them.
    virtual void touchesBegan(const UITouchSet& touches, UIEvent* event);
    virtual void touchesMoved(const UITouchSet& touches, UIEvent* event);
    virtual void touchesEnded(const UITouchSet& touches, UIEvent* event);
    virtual void touchesCancelled(const UITouchSet& touches, UIEvent* event);
    // Back to .possible once a touch sequence is over.
    virtual void reset();

    // Called by UIView::addGestureRecognizer.
    void setView(const std::shared_ptr<UIView>& view) { view_ = view; }
    // True once the recognizer has asked to cancel the touch for its view.
    bool hasCancelledTouches() const { return cancelledTouches_; }

protected:
    // Moving to began/ended asks the delegate and the view first; recognizing calls the targets.
    void setState(State state);
    void trackTouches(const UITouchSet& touches);

private:
    struct Invocation {
        const void* target;
        std::function<void(UIGestureRecognizer&)> call;
    };
    void addInvocation(const void* target, std::function<void(UIGestureRecognizer&)> call);
    bool shouldBegin();

    std::weak_ptr<UIView> view_;
    std::weak_ptr<UIGestureRecognizerDelegate> delegate_;
    std::vector<Invocation> invocations_;
    std::vector<std::weak_ptr<UITouch>> touches_;
    CGPoint lastLocationInWindow_;
    State state_ = State::possible;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    bool cancelledTouches_ = false;
};

} // namespace UIKit
