/*
 * Keeps the wanted stack apart from the controller whose view is in place, and moves the second
 * towards the first. Pushes, pops and replacements go through setViewControllers, which updates
 * parents and bar items at once and then calls showTop. While a transition runs, only the stack
 * changes; the completion compares the two again and starts the next transition if they differ.
 * The bar's back action and the edge swipe both end in popViewController. The bar and the gesture
 * are made on first use and hold the controller weakly, since it owns them.
 */
#include "UIKit/UINavigationController.h"

#include "UIKit/Animation/TransitionContext.h"
#include "UIKit/Animation/UIViewAnimation.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIScreenEdgePanGestureRecognizer.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITabBarController.h"
#include "UIKit/UIView.h"

#include <algorithm>
#include <utility>

namespace UIKit {

namespace {

// What the back swipe needs without an app delegate: a screen to go back to, no transition
// running, and the system back button on the top screen.
class DefaultPopGestureDelegate : public UIGestureRecognizerDelegate {
public:
    explicit DefaultPopGestureDelegate(std::weak_ptr<UINavigationController> navigation)
        : navigation_(std::move(navigation)) {}
    // The size test comes before the top item is read, so topViewController() is not null there.
    bool gestureRecognizerShouldBegin(UIGestureRecognizer&) override {
        auto navigation = navigation_.lock();
        if (!navigation || navigation->viewControllers().size() < 2 || navigation->isTransitioning())
            return false;
        auto item = navigation->topViewController()->navigationItem();
        return item->leftBarButtonItems().empty() && !item->hidesBackButton();
    }

private:
    std::weak_ptr<UINavigationController> navigation_;
};

// How far (share of the width) or how fast (points per second) a swipe must go to pop.
constexpr CGFloat popDistanceShare = 0.3;
constexpr CGFloat popVelocity = 300;

bool containsController(const std::vector<std::shared_ptr<UIViewController>>& list,
                        const UIViewController* c) {
    return std::any_of(list.begin(), list.end(), [c](const auto& x) { return x.get() == c; });
}

// The scroll view whose offset decides the bar's scroll-edge look: the screen's own view, or
// the first one found inside it.
UIScrollView* contentScrollView(UIView& view) {
    if (auto* scroll = dynamic_cast<UIScrollView*>(&view))
        return scroll;
    for (const auto& s : view.subviews())
        if (auto* found = contentScrollView(*s))
            return found;
    return nullptr;
}

// The standard slide: the incoming view comes in from the trailing edge on a push and the
// outgoing one leaves there on a pop; the one underneath moves a third of the way.
TransitionContext::Standard slide(UINavigationControllerOperation operation) {
    // With a width of 390, a push brings the new view from x = 390 to 0 while the old one goes to
    // -130. A pop starts the lower view at -130 and sends the old one to 390.
    return [operation](TransitionContext& context) {
        auto container = context.containerView();
        auto from = context.view(UITransitionContextViewKey::from);
        auto to = context.view(UITransitionContextViewKey::to);
        const CGRect end =
            context.finalFrame(*context.viewController(UITransitionContextViewControllerKey::to));
        const CGFloat w = end.width();
        // On a pop the incoming view goes underneath, so the outgoing one uncovers it as it slides
        // away.
        if (operation == UINavigationControllerOperation::pop && from)
            container->insertSubviewBelow(to, from);
        else
            container->addSubview(to);
        // With no animation or nothing to slide out, the view takes its final frame and the
        // transition completes before this call returns. showTop must therefore have its state set
        // before it runs the transition.
        if (!context.isAnimated() || !from) {
            to->setFrame(end);
            context.completeTransition(true);
            return;
        }
        const bool push = operation == UINavigationControllerOperation::push;
        to->setFrame(end.offsetBy(push ? w : -w / 3, 0));
        const CGRect fromEnd = from->frame().offsetBy(push ? -w / 3 : w, 0);
        std::weak_ptr<TransitionContext> weak = context.shared_from_this();
        UIView::animate(
            TransitionContext::standardDuration,
            [&] {
                to->setFrame(end);
                from->setFrame(fromEnd);
            },
            [weak](bool) {
                if (auto c = weak.lock())
                    c->completeTransition(true);
            });
    };
}
} // namespace

void UINavigationController::build() {
    UIViewController::build();
    // The root waits from the constructor until here because setViewControllers uses
    // sharedFromThis, which needs an owning shared pointer. The exchange also clears the field,
    // leaving the stack as the holder of the root.
    if (pendingRoot_)
        setViewControllers({std::exchange(pendingRoot_, nullptr)});
}

const std::shared_ptr<UINavigationBar>& UINavigationController::navigationBar() {
    if (!navigationBar_) {
        navigationBar_ = make<UINavigationBar>();
        std::weak_ptr<UINavigationController> weak =
            std::static_pointer_cast<UINavigationController>(sharedFromThis());
        // The controller owns the bar and the bar owns this action, so a strong capture would keep
        // both alive for good.
        navigationBar_->setBackAction([weak] {
            if (auto nav = weak.lock())
                nav->popViewController(true);
        });
        // Picks up the stack built before the bar existed, as updateBarItems does nothing without
        // a bar.
        updateBarItems();
    }
    return navigationBar_;
}

const std::shared_ptr<UIGestureRecognizer>& UINavigationController::interactivePopGestureRecognizer() {
    if (!popGesture_) {
        auto self = std::static_pointer_cast<UINavigationController>(sharedFromThis());
        auto swipe = std::make_shared<UIScreenEdgePanGestureRecognizer>();
        swipe->setEdges(UIRectEdge::left);
        std::weak_ptr<UINavigationController> weak = self;
        swipe->addAction([weak](UIGestureRecognizer& recognizer) {
            if (auto navigation = weak.lock())
                navigation->handleInteractivePop(recognizer);
        });
        popGestureDefaults_ = std::make_shared<DefaultPopGestureDelegate>(weak);
        swipe->setDelegate(popGestureDefaults_);
        popGesture_ = std::move(swipe);
    }
    return popGesture_;
}

void UINavigationController::handleInteractivePop(UIGestureRecognizer& recognizer) {
    // Nothing moves with the finger: the swipe is judged once, when it ends, and a pop then runs
    // as an ordinary animated one. On a view 390 wide it takes 117 points of travel, or less at
    // 300 points per second or more.
    if (recognizer.state() != UIGestureRecognizer::State::ended || !isViewLoaded())
        return;
    auto& pan = static_cast<UIPanGestureRecognizer&>(recognizer);
    const CGFloat width = view()->bounds().width();
    if (pan.translation(view().get()).x >= width * popDistanceShare ||
        pan.velocity(view().get()).x >= popVelocity)
        popViewController(true);
}

void UINavigationController::loadView() {
    auto root = UIView::make(UIScreen::main().bounds());
    root->addGestureRecognizer(interactivePopGestureRecognizer());
    containerView_ = UIView::make(root->bounds());
    containerView_->setAutoresizingMask(UIViewAutoresizing::flexibleWidth |
                                        UIViewAutoresizing::flexibleHeight);
    root->addSubview(containerView_);
    // Added after the container so that the bar is drawn above the content, which extends beneath
    // it.
    root->addSubview(navigationBar());
    setView(root);
    navigationBar_->setHidden(barHidden_);
    // A stack set before the view was loaded is placed directly, without a transition or delegate
    // calls. Setting shown_ here makes a later showTop for the same top return early.
    if (shown_ = topViewController(); shown_) {
        shown_->view()->setFrame(containerView_->bounds());
        containerView_->addSubview(shown_->view());
    }
}

std::shared_ptr<UIViewController> UINavigationController::visibleViewController() const {
    auto top = topViewController();
    if (!top)
        return nullptr;
    // Looks one level up only, whereas visibleController follows presented and nested controllers
    // to the end and returns this controller when the stack is empty.
    if (auto presented = const_cast<UINavigationController*>(this)->presentedViewController())
        return presented;
    return top;
}

std::shared_ptr<UIViewController> UINavigationController::visibleController() {
    if (auto presented = presentedViewController())
        return presented->visibleController();
    auto top = topViewController();
    return top ? top->visibleController() : sharedFromThis();
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::childrenForAppearance() const {
    // During a transition showTop sends the appearance calls to both controllers itself, so none
    // is listed here.
    if (shown_ && !transitioning_)
        return {shown_};
    return {};
}

// MARK: the stack

void UINavigationController::setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers,
                                                bool animated) {
    auto self = std::static_pointer_cast<UINavigationController>(sharedFromThis());
    // Duplicates keep their last place.
    std::vector<std::shared_ptr<UIViewController>> unique;
    // Walking from the end keeps the last of each duplicate and skips nulls: A, B, A becomes B, A.
    for (auto it = controllers.rbegin(); it != controllers.rend(); ++it)
        if (*it && !containsController(unique, it->get()))
            unique.insert(unique.begin(), *it);
    auto old = std::move(stack_);
    stack_ = std::move(unique);
    for (const auto& c : old) {
        if (containsController(stack_, c.get()))
            continue;
        c->willMove(nullptr);
        // The controller on show keeps its parent until showTop has replaced it, as its view may
        // still have to animate out.
        if (c != shown_)
            c->removeFromParent();
    }
    for (const auto& c : stack_) {
        if (containsController(old, c.get()))
            continue;
        addChild(c);
        // A new top gets didMove from finishMoves once it has been shown. New controllers below it
        // are not about to be shown, so they get it now.
        if (c == stack_.back())
            awaitingDidMove_.push_back(c);
        else
            c->didMove(self);
    }
    updateBarItems();
    tabBarNeedsUpdate();
    // The completion in showTop catches up with the latest stack in a single step. That step asks
    // for animation if any of the changes made meanwhile did.
    if (transitioning_) {
        pendingAnimated_ = pendingAnimated_ || animated;
        return;
    }
    showTop(animated);
}

void UINavigationController::pushViewController(const std::shared_ptr<UIViewController>& controller,
                                                bool animated) {
    if (!controller || containsController(stack_, controller.get()))
        return;
    // Works on a copy, because setViewControllers compares the new list with the current stack to
    // find what was added or removed.
    auto list = stack_;
    list.push_back(controller);
    setViewControllers(std::move(list), animated);
}

std::shared_ptr<UIViewController> UINavigationController::popViewController(bool animated) {
    if (stack_.size() < 2)
        return nullptr;
    auto popped = stack_.back();
    auto list = stack_;
    list.pop_back();
    setViewControllers(std::move(list), animated);
    return popped;
}

std::vector<std::shared_ptr<UIViewController>>
UINavigationController::popToRootViewController(bool animated) {
    if (stack_.empty())
        return {};
    return popToViewController(stack_.front(), animated);
}

std::vector<std::shared_ptr<UIViewController>>
UINavigationController::popToViewController(const std::shared_ptr<UIViewController>& controller,
                                            bool animated) {
    auto it = std::find(stack_.begin(), stack_.end(), controller);
    // An unknown controller, or one already on top, leaves the stack alone. With A, B, C, D and a
    // pop to B, the result is C, D and the stack becomes A, B.
    if (it == stack_.end() || it + 1 == stack_.end())
        return {};
    std::vector<std::shared_ptr<UIViewController>> popped(it + 1, stack_.end());
    setViewControllers({stack_.begin(), it + 1}, animated);
    return popped;
}

// Brings what is on show in line with the top of the stack. A change below an unchanged top needs
// no transition and returns at once.
void UINavigationController::showTop(bool animated) {
    auto to = topViewController();
    auto from = shown_;
    if (from == to)
        return;
    auto self = std::static_pointer_cast<UINavigationController>(sharedFromThis());
    // Without a loaded view, or with an empty stack, there is nothing to animate, so only the
    // bookkeeping is done. loadView places the view of shown_ later.
    if (!isViewLoaded() || !to) {
        if (from && !containsController(stack_, from.get()))
            from->removeFromParent();
        shown_ = to;
        finishMoves(to);
        return;
    }
    const bool onScreen = isAppearingOrAppeared() && view()->window();
    animated = animated && onScreen && from && UIViewAnimation::animationsEnabled();
    // A push when the old top stays below the new one or the new one was just added.
    auto operation = Operation::none;
    if (from) {
        // Going from A, B, C to A is a pop, since C has left and A is not new. Replacing C with a
        // new D counts as a push, because D still awaits its didMove.
        const bool toIsNew = std::any_of(awaitingDidMove_.begin(), awaitingDidMove_.end(),
                                         [&](const auto& w) { return w.lock() == to; });
        operation = containsController(stack_, from.get()) || toIsNew ? Operation::push : Operation::pop;
    }
    if (auto d = delegate())
        d->willShow(*self, *to, animated);
    auto toView = to->view();
    toView->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
    // Remembered for the completion, so that the end calls are sent only if the begin calls were,
    // even if this controller's own state changes in between.
    const bool callbacks = isAppearingOrAppeared();
    if (callbacks) {
        if (from)
            from->beginAppearanceTransition(false, animated);
        to->beginAppearanceTransition(true, animated);
    }
    // Set before the run because an unanimated slide completes inside it; set afterwards, the flag
    // would stay on and block later changes.
    transitioning_ = true;
    std::shared_ptr<UIViewControllerAnimatedTransitioning> animator;
    // Only an animated push or pop asks the delegate for an animator. When there is none, the
    // standard slide is passed along for the transition.
    if (animated && operation != Operation::none)
        if (auto d = delegate())
            animator = d->animationControllerFor(*self, operation, *from, *to);
    TransitionContext::Parts parts{
        containerView_,           from,    to, from ? from->viewIfLoaded() : nullptr, toView,
        containerView_->bounds(), animated};
    std::weak_ptr<UINavigationController> weak = self;
    TransitionContext::run(parts, animator, slide(operation), [weak, from, to, animated, callbacks](bool) {
        auto nav = weak.lock();
        if (!nav)
            return;
        // An animator that completed without placing the incoming view: it shows at its place.
        auto toView = to->view();
        if (toView->superview() != nav->containerView_)
            nav->containerView_->addSubview(toView);
        toView->setFrame(nav->containerView_->bounds());
        if (from)
            if (auto fromView = from->viewIfLoaded();
                fromView && fromView->superview() == nav->containerView_) {
                // The outgoing view may come back on a later pop, so what an animator did to it is
                // undone. The transform is reset before the frame, as a frame is not meaningful
                // under another transform.
                fromView->removeFromSuperview();
                fromView->setTransform({});
                fromView->setFrame(nav->containerView_->bounds());
            }
        nav->shown_ = to;
        nav->transitioning_ = false;
        if (callbacks) {
            if (from)
                from->endAppearanceTransition();
            // If the incoming controller lost its appearing state during the transition, it begins
            // again so that the end call has a begin to match.
            if (!to->isAppearingOrAppeared())
                to->beginAppearanceTransition(true, animated);
            to->endAppearanceTransition();
        }
        // Done after the end of the disappearance, so the outgoing controller still has its parent
        // during those calls. After a push it is still in the stack and stays a child.
        if (from && !containsController(nav->stack_, from.get()))
            from->removeFromParent();
        nav->finishMoves(to);
        if (auto d = nav->delegate())
            d->didShow(*nav, *to, animated);
        nav->updateScrollEdge();
        // The stack may have changed during the transition or in the calls just above. Clearing
        // the flag as it is read keeps it from animating a later, unrelated change.
        if (nav->topViewController() != nav->shown_)
            nav->showTop(std::exchange(nav->pendingAnimated_, false));
    });
}

void UINavigationController::finishMoves(const std::shared_ptr<UIViewController>& shown) {
    // Controllers up to the one now shown have arrived; those pushed above it wait for their turn.
    auto self = std::static_pointer_cast<UINavigationController>(sharedFromThis());
    const auto limit = std::find(stack_.begin(), stack_.end(), shown);
    // With A, B, C in the stack and B shown, the range covers A and B, so C keeps waiting. If the
    // shown controller has left the stack, the range is the whole stack.
    const auto arrivedEnd = limit == stack_.end() ? limit : limit + 1;
    std::vector<std::weak_ptr<UIViewController>> waiting;
    for (const auto& w : std::exchange(awaitingDidMove_, {})) {
        auto c = w.lock();
        // Controllers that are gone or were removed before their turn are dropped without a
        // didMove.
        if (!c || c->parent() != self)
            continue;
        if (std::find(stack_.begin(), arrivedEnd, c) != arrivedEnd)
            c->didMove(self);
        else
            waiting.push_back(c);
    }
    awaitingDidMove_ = std::move(waiting);
}

// MARK: bars

void UINavigationController::updateBarItems() {
    if (!navigationBar_)
        return;
    std::vector<std::shared_ptr<UINavigationItem>> items;
    for (const auto& c : stack_)
        items.push_back(c->navigationItem());
    navigationBar_->setItems(std::move(items));
}

void UINavigationController::tabBarNeedsUpdate() {
    // Only a loaded tab bar controller is asked for layout, so that a stack change does not load
    // its view early.
    if (auto tabs = tabBarController(); tabs && tabs->isViewLoaded())
        tabs->view()->setNeedsLayout();
}

void UINavigationController::setNavigationBarHidden(bool hidden, bool animated) {
    if (barHidden_ == hidden)
        return;
    barHidden_ = hidden;
    if (!isViewLoaded())
        return;
    auto bar = navigationBar();
    // A bar being shown must be visible before it slides in, while one being hidden stays visible
    // until the slide has ended.
    if (!hidden)
        bar->setHidden(false);
    auto root = view();
    if (!animated || !root->window()) {
        bar->setHidden(hidden);
        layoutContent();
        return;
    }
    std::weak_ptr<UINavigationBar> weakBar = bar;
    UIView::animate(
        TransitionContext::standardDuration,
        [&] {
            layoutContent();
            // Forces the layout inside the animation block, so the frames that depend on the new
            // bar position animate with it.
            root->layoutIfNeeded();
        },
        [weakBar, this, hidden](bool) {
            // If the bar was toggled again during the slide, the older completion leaves it alone
            // and the latest request wins.
            if (auto b = weakBar.lock(); b && barHidden_ == hidden)
                b->setHidden(hidden);
        });
}

void UINavigationController::viewWillLayoutSubviews() {
    UIViewController::viewWillLayoutSubviews();
    layoutContent();
}

void UINavigationController::layoutContent() {
    auto root = viewIfLoaded();
    if (!root)
        return;
    auto& bar = navigationBar();
    const CGRect b = root->bounds();
    const CGFloat top = root->safeAreaInsets().top;
    const CGFloat h = bar->barHeight();
    // With a top inset of 47 and a bar 44 high, the bar sits at y = 47, or at -44 when hidden,
    // just above the top edge.
    bar->setFrame({0, barHidden_ ? -h : top, b.width(), h});
    containerView_->setFrame(b);
    // The container always fills the view, so content can run under the bar. The extra inset keeps
    // the safe area below it and goes back to 0 when the bar is hidden.
    containerView_->setAdditionalSafeAreaInsets({barHidden_ ? 0 : h, 0, 0, 0});
    // During a transition the animation owns the frames of the views, and setting one here would
    // make it jump.
    if (shown_ && !transitioning_)
        if (auto v = shown_->viewIfLoaded(); v && v->superview() == containerView_)
            v->setFrame(containerView_->bounds());
}

void UINavigationController::updateScrollEdge() {
    if (!navigationBar_ || !shown_)
        return;
    auto v = shown_->viewIfLoaded();
    auto* scroll = v ? contentScrollView(*v) : nullptr;
    // A screen without a scroll view counts as being at the edge. With an adjusted top inset of 91
    // the resting offset is -91, and anything up to -90.5 still counts, which absorbs fractions of
    // a point.
    navigationBar_->setAtScrollEdge(!scroll ||
                                    scroll->contentOffset().y <= -scroll->adjustedContentInset().top + 0.5);
}

} // namespace UIKit
