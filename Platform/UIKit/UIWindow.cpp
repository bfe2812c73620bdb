/*
 * Turns touches into calls on gesture recognizers and views, and swaps the root controller's view
 * tree. Each step of a touch passes through sendEvent, which picks the target view and recognizers
 * on began, then through deliver, which serves recognizers before the view. When the touch ends or
 * is cancelled, finishSequence resets its recognizers. The touch object carries these choices from
 * step to step, so the same one must be passed from touchDown to touchUp or touchCancel. A
 * registry of weak pointers lists the living windows without owning them.
 */
#include "UIKit/UIWindow.h"

#include "Foundation/Thread.h"
#include "UIKit/Animation/UIViewAnimation.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIEvent.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIViewController.h"

#include <algorithm>
#include <cmath>

namespace UIKit {

namespace {
// Taps closer than this in time and space count as one multi-tap.
constexpr Foundation::TimeInterval multiTapInterval = 0.35;
// In points, measured in a straight line from the previous touch-down.
constexpr CGFloat multiTapDistance = 20;

// The function-local static is created on first use, so it does not depend on the order in which
// source files initialize their globals.
std::vector<std::weak_ptr<UIWindow>>& registry() {
    static std::vector<std::weak_ptr<UIWindow>> windows;
    return windows;
}

Foundation::TimeInterval now() {
    return Foundation::Clock::current()->now();
}
} // namespace

UIWindow::UIWindow(CGRect frame) : UIView(frame.isEmpty() ? UIScreen::main().bounds() : frame) {}

UIWindow::~UIWindow() {
    // The last shared_ptr is already gone when a destructor runs, so this window's own entry
    // counts as expired and is removed here.
    std::erase_if(registry(), [](const auto& w) { return w.expired(); });
}

// Registration waits until here because the constructor has no shared_ptr to itself yet. The
// window also becomes its own window, coming from none.
void UIWindow::build() {
    UIView::build();
    auto self = std::static_pointer_cast<UIWindow>(sharedFromThis());
    registry().push_back(self);
    moveToWindow(nullptr, self);
}

std::vector<std::shared_ptr<UIWindow>> UIWindow::allWindows() {
    std::vector<std::shared_ptr<UIWindow>> out;
    for (const auto& w : registry())
        if (auto s = w.lock())
            out.push_back(std::move(s));
    return out;
}

// Takes the old controller down completely before the new one appears. Null just leaves the window
// without a root, and setting the current controller again does nothing.
void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller) {
    Foundation::dispatchPreconditionOnMain();
    if (controller == rootViewController_)
        return;
    // Swapped before any appearance call, so code run by those calls already finds the new root.
    auto old = std::move(rootViewController_);
    rootViewController_ = std::move(controller);
    if (old) {
        // Presented screens go with their presenter.
        for (auto c = old->presentedViewController(); c; c = c->presentedViewController())
            if (c->isAppearingOrAppeared()) {
                c->beginAppearanceTransition(false, false);
                c->endAppearanceTransition();
            }
        // Only after the loop above, which follows the presentation links from one controller to
        // the next.
        old->discardPresentations();
        old->beginAppearanceTransition(false, false);
        // Asking with viewIfLoaded avoids creating a view merely to remove it.
        if (auto v = old->viewIfLoaded())
            v->removeFromSuperview();
        old->endAppearanceTransition();
    }
    if (!rootViewController_)
        return;
    auto v = rootViewController_->view();
    v->setFrame(bounds());
    v->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
    rootViewController_->beginAppearanceTransition(true, false);
    // Index 0 puts the root view beneath any other subviews the window already has.
    insertSubview(v, 0);
    // Layout happens between the two appearance calls, so the frames are settled when the
    // appearance is reported as finished.
    layoutIfNeeded();
    rootViewController_->endAppearanceTransition();
}

std::shared_ptr<UIResponder> UIWindow::next() const {
    return UIApplication::sharedPointer();
}

void UIWindow::makeKeyAndVisible() {
    Foundation::dispatchPreconditionOnMain();
    // Clearing the flag everywhere first leaves at most one key window.
    for (const auto& w : allWindows())
        w->keyWindow_ = false;
    keyWindow_ = true;
    setHidden(false);
}

UIEdgeInsets UIWindow::windowSafeAreaInsets() const {
    const CGRect screen = UIScreen::main().bounds();
    const UIEdgeInsets s = UIScreen::main().safeAreaInsets();
    const CGRect f = frame();
    // Each inset is how far the window reaches into the unsafe strip on that side, never below
    // zero. With a top inset of 47 on a screen starting at 0, a window at y 0 gets 47, one at y 20
    // gets 27, and one at y 100 gets 0.
    return {std::max(CGFloat(0), screen.minY() + s.top - f.minY()),
            std::max(CGFloat(0), screen.minX() + s.left - f.minX()),
            std::max(CGFloat(0), f.maxY() - (screen.maxY() - s.bottom)),
            std::max(CGFloat(0), f.maxX() - (screen.maxX() - s.right))};
}

void UIWindow::sendEvent(UIEvent& event) {
    Foundation::dispatchPreconditionOnMain();
    for (const auto& touch : event.allTouches()) {
        if (touch->phase() == UITouch::Phase::began) {
            auto hit = hitTest(touch->locationInWindow(), &event);
            // No touches while a transition runs, nor on views animating without interaction.
            if (UIApplication::shared().isIgnoringInteractionEvents() ||
                (hit && UIViewAnimation::blocksTouches(*hit)))
                hit = nullptr;
            // A null view is stored too: the loop below then collects nothing, and the whole
            // sequence passes without reaching anyone.
            touch->setView(hit);
            std::vector<std::weak_ptr<UIGestureRecognizer>> recognizers;
            // Walks from the hit view up through its ancestors, so the innermost recognizers come
            // first and also receive each touch first.
            for (auto v = hit; v; v = v->superview()) {
                for (const auto& g : v->gestureRecognizers()) {
                    if (!g->isEnabled())
                        continue;
                    if (auto d = g->delegate(); d && !d->shouldReceive(*g, *touch))
                        continue;
                    recognizers.push_back(g);
                }
            }
            // Set only on began. A recognizer enabled or added later in the sequence does not join
            // it.
            touch->setGestureRecognizers(std::move(recognizers));
        }
        deliver(touch, touch->phase(), event);
        // Reset follows delivery, so recognizers handle the final phase with their state intact.
        if (touch->phase() == UITouch::Phase::ended || touch->phase() == UITouch::Phase::cancelled)
            finishSequence(*touch);
    }
}

// Recognizers go first because their result decides whether the view still gets the touch.
void UIWindow::deliver(const std::shared_ptr<UITouch>& touchPointer, UITouch::Phase phase, UIEvent& event) {
    auto self = sharedFromThis(); // keep the tree alive while handlers run
    UITouch& touch = *touchPointer;
    UITouchSet set{touchPointer};
    // Recognizers and views have the same four touch entry points.
    auto forward = [&](auto& target) {
        switch (phase) {
        case UITouch::Phase::began:
            target.touchesBegan(set, &event);
            break;
        case UITouch::Phase::moved:
        case UITouch::Phase::stationary:
            target.touchesMoved(set, &event);
            break;
        case UITouch::Phase::ended:
            target.touchesEnded(set, &event);
            break;
        case UITouch::Phase::cancelled:
            target.touchesCancelled(set, &event);
            break;
        }
    };
    auto recognizers = touch.gestureRecognizers();
    bool cancel = false;
    for (const auto& g : recognizers) {
        using S = UIGestureRecognizer::State;
        // A recognizer that is already done gets no more touches, but its wish to cancel the
        // view's touches still counts.
        if (g->state() == S::failed || g->state() == S::cancelled || g->state() == S::ended) {
            cancel = cancel || g->hasCancelledTouches();
            continue;
        }
        forward(*g);
        cancel = cancel || g->hasCancelledTouches();
    }
    auto view = touch.view();
    // Once cancelled, the view hears nothing further of this touch, not even its end.
    if (!view || touch.isCancelledForView())
        return;
    // If a recognizer claims the touch on the second move, the view has seen began and one move;
    // it now gets touchesCancelled instead of the second move. If claimed on began, it gets no
    // call at all.
    if (cancel) {
        touch.setCancelledForView();
        // The view saw the touch begin only if delivery had started.
        if (phase != UITouch::Phase::began)
            view->touchesCancelled(set, &event);
        return;
    }
    forward(*view);
}

void UIWindow::finishSequence(UITouch& touch) {
    for (const auto& g : touch.gestureRecognizers())
        g->reset();
}

std::shared_ptr<UITouch> UIWindow::touchDown(CGPoint location) {
    const auto t = now();
    // Compared with the previous touch-down, not the first of the series. Downs at 10.0 s and 10.3
    // s, 14 points apart, give counts 1 and 2; another at 10.7 s is 0.4 s later and starts again
    // at 1.
    const bool repeat =
        t - lastTapTime_ <= multiTapInterval &&
        std::hypot(location.x - lastTapLocation_.x, location.y - lastTapLocation_.y) <= multiTapDistance;
    lastTapCount_ = repeat ? lastTapCount_ + 1 : 1;
    lastTapTime_ = t;
    lastTapLocation_ = location;
    auto touch = std::make_shared<UITouch>(std::static_pointer_cast<UIWindow>(sharedFromThis()), location, t);
    // Set before sending, so handlers of the began phase can already read the count.
    touch->setTapCount(lastTapCount_);
    UIEvent event({touch}, t);
    sendEvent(event);
    return touch;
}

void UIWindow::step(const std::shared_ptr<UITouch>& touch, CGPoint location, UITouch::Phase phase) {
    // The touch must be updated first, since sendEvent reads phase and location from it.
    touch->moveTo(location, phase, now());
    UIEvent event({touch}, touch->timestamp());
    sendEvent(event);
}

void UIWindow::touchMove(const std::shared_ptr<UITouch>& touch, CGPoint location) {
    step(touch, location, UITouch::Phase::moved);
}

void UIWindow::touchUp(const std::shared_ptr<UITouch>& touch) {
    // No new position comes with the release, so the last known one is reused.
    step(touch, touch->locationInWindow(), UITouch::Phase::ended);
}

void UIWindow::touchCancel(const std::shared_ptr<UITouch>& touch) {
    step(touch, touch->locationInWindow(), UITouch::Phase::cancelled);
}

std::shared_ptr<UIView> UIWindow::sendTap(CGPoint location) {
    auto touch = touchDown(location);
    // Read before the release, whose handlers may change the view tree.
    auto view = touch->view();
    touchUp(touch);
    return view;
}

} // namespace UIKit
