/*
 * Runs a view controller's life: loading its view on first use, sending appearance callbacks,
 * keeping parent and child links, and presenting other controllers modally. Appearance is a small
 * state machine: beginAppearanceTransition opens a change, endAppearanceTransition closes it, and
 * both pass it on to children whose views lie inside this one's. Modal calls go to the outermost
 * parent, which owns the controller it presents, while that controller points back weakly and
 * holds the Presentation record. Presenting and dismissing share one order: a begin step sets
 * links, views and callbacks, TransitionContext runs the animation, and a finish step settles
 * views and callbacks. While one runs, new presentations are refused and dismissals wait in
 * afterTransition_.
 */
#include "UIKit/UIViewController.h"

#include "Foundation/DispatchQueue.h"
#include "Foundation/Thread.h"
#include "Foundation/TypeName.h"
#include "OSLog/Logger.h"
#include "UIKit/Animation/TransitionContext.h"
#include "UIKit/Animation/UIViewAnimation.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITabBar.h"
#include "UIKit/UITabBarController.h"
#include "UIKit/UITabBarItem.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewControllerTransitioningDelegate.h"
#include "UIKit/UIWindow.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

namespace UIKit {

namespace {
const OSLog::Logger presentationLog("UIKit", "presentation");

// typeid on a reference to a polymorphic object yields the run-time class, so log lines name the
// concrete subclass.
std::string describe(const UIViewController& controller) {
    return "<" + Foundation::qualifiedTypeName(typeid(controller)) + ">";
}

// Styles that leave the presenter's view in place (and send it no appearance callbacks).
bool keepsPresenter(UIModalPresentationStyle style) {
    // automatic would also pass this test; beginPresentation turns it into pageSheet before
    // asking.
    return style != UIModalPresentationStyle::fullScreen && style != UIModalPresentationStyle::currentContext;
}
} // namespace

// The state of a controller while it is presented: the view it is shown in, and the presenter's
// view when a full-screen presentation took it out of the window.
struct UIViewController::Presentation {
    // A window-sized view added straight to the window; the presented view goes inside it, and
    // removing it takes the whole presentation off screen.
    std::shared_ptr<UIView> container;
    // Set when finishPresentation takes the presenter's view out. Non-null is the sign
    // beginDismissal uses to know there is a view to put back.
    std::shared_ptr<UIView> hiddenPresenterView;
    // Weak, so a superview that goes away during the presentation is not kept alive; the view is
    // then not reinserted.
    std::weak_ptr<UIView> hiddenPresenterSuperview;
    // Position among the siblings just before removal, so the view can return to the same depth.
    std::size_t hiddenPresenterIndex = 0;
    // The resolved style: beginPresentation overwrites this default and does not store automatic.
    UIModalPresentationStyle style = UIModalPresentationStyle::pageSheet;
};

UIViewController::UIViewController() = default;

// Defined here, where Presentation is a complete type, because the unique_ptr to it has to be able
// to delete it.
UIViewController::~UIViewController() = default;

// MARK: view

std::shared_ptr<UIView> UIViewController::view() {
    // May run loadView and viewDidLoad. A loadView that calls view() before setView() would
    // recurse, since view_ is still null then; code that must not trigger loading uses
    // viewIfLoaded().
    loadViewIfNeeded();
    return view_;
}

void UIViewController::loadViewIfNeeded() {
    // view_ itself is the "loaded" mark, so after setView(nullptr) the next access loads again and
    // repeats viewDidLoad.
    if (view_)
        return;
    Foundation::dispatchPreconditionOnMain();
    loadView();
    // An override of loadView may return without setting a view; this fallback guarantees one for
    // viewDidLoad and for callers of view().
    if (!view_)
        setView(UIView::make(UIScreen::main().bounds()));
    // Runs after view_ is set, so viewDidLoad can call view() without loading a second time.
    viewDidLoad();
}

void UIViewController::loadView() {
    setView(UIView::make(UIScreen::main().bounds()));
}

void UIViewController::setView(std::shared_ptr<UIView> view) {
    if (view_ == view)
        return;
    // The old view lets go of this controller, which would otherwise remain its next responder.
    if (view_)
        view_->setOwningViewController({}, nullptr);
    view_ = std::move(view);
    if (view_) {
        // sharedFromThis() needs a shared_ptr that already owns the controller, so a view cannot
        // be set from a constructor. The view keeps only a weak reference, which avoids an
        // ownership cycle.
        view_->setOwningViewController({}, sharedFromThis());
        // Insets set before the view was loaded are held in the controller and reach the view
        // here.
        view_->setAdditionalSafeAreaInsets(additionalSafeAreaInsets_);
    }
}

void UIViewController::setAdditionalSafeAreaInsets(const UIEdgeInsets& insets) {
    additionalSafeAreaInsets_ = insets;
    if (view_)
        view_->setAdditionalSafeAreaInsets(insets);
}

// MARK: appearance

bool UIViewController::isAppearingOrAppeared() const {
    return appearState_ == AppearState::appearing || appearState_ == AppearState::appeared;
}

// Opens an appearance change and sends the "will" callback. Repeating the current direction does
// nothing, but a reversal is accepted: a controller that is disappearing and is told to appear
// goes to appearing, and viewDidDisappear is not sent for the interrupted change.
void UIViewController::beginAppearanceTransition(bool isAppearing, bool animated) {
    // The callbacks run arbitrary code that may drop the last outside reference to this
    // controller.
    auto keepAlive = sharedFromThis();
    if (isAppearing) {
        if (isAppearingOrAppeared())
            return;
        // Loading comes first so that viewDidLoad precedes viewWillAppear.
        loadViewIfNeeded();
        appearState_ = AppearState::appearing;
        // Kept because endAppearanceTransition takes no argument but has to pass the same value to
        // the "did" callback.
        appearAnimated_ = animated;
        viewWillAppear(animated);
    } else {
        if (!isAppearingOrAppeared())
            return;
        appearState_ = AppearState::disappearing;
        appearAnimated_ = animated;
        viewWillDisappear(animated);
    }
    // Children follow their parent's own callback, so one added during viewWillAppear is included.
    // The list is a copy, which lets callbacks change children_ during the loop.
    for (const auto& child : childrenForAppearance())
        child->beginAppearanceTransition(isAppearing, animated);
}

// Closes whichever change is open and sends the matching "did" callback. With none open it returns
// without touching the children, so an extra call is harmless.
void UIViewController::endAppearanceTransition() {
    auto keepAlive = sharedFromThis();
    const bool appearing = appearState_ == AppearState::appearing;
    if (appearing) {
        appearState_ = AppearState::appeared;
        viewDidAppear(appearAnimated_);
    } else if (appearState_ == AppearState::disappearing) {
        appearState_ = AppearState::disappeared;
        viewDidDisappear(appearAnimated_);
    } else {
        return;
    }
    for (const auto& child : childrenForAppearance()) {
        // A child added while this one was appearing still gets both callbacks.
        if (appearing && !child->isAppearingOrAppeared())
            child->beginAppearanceTransition(true, appearAnimated_);
        child->endAppearanceTransition();
    }
}

// Picks the children whose loaded view lies inside this controller's view; the others get no
// callbacks from here.
std::vector<std::shared_ptr<UIViewController>> UIViewController::childrenForAppearance() const {
    std::vector<std::shared_ptr<UIViewController>> out;
    for (const auto& child : children_) {
        // Uses viewIfLoaded() so that merely asking does not load a child's view.
        auto v = child->viewIfLoaded();
        if (v && view_ && v->isDescendant(view_.get()))
            out.push_back(child);
    }
    return out;
}

// Gives a child its appearance callbacks when its view enters or leaves the window by itself, for
// parents that opt in through forwardsAppearanceOnWindowChange().
void UIViewController::viewDidMoveToWindow(bool inWindow) {
    auto p = parent();
    if (!p || !p->forwardsAppearanceOnWindowChange())
        return;
    auto keepAlive = sharedFromThis();
    // The parent must be fully appeared. While it is still appearing, its own
    // endAppearanceTransition gives a late child both callbacks, and acting here as well would
    // compete with that.
    if (inWindow && p->appearState_ == AppearState::appeared && appearState_ == AppearState::disappeared) {
        beginAppearanceTransition(true, false);
        std::weak_ptr<UIViewController> weak = keepAlive;
        // viewDidAppear waits for a later main-queue turn. The state check drops it if the view
        // has left the window again, or the change was closed, in the meantime.
        Foundation::DispatchQueue::main().async([weak] {
            if (auto c = weak.lock(); c && c->appearState_ == AppearState::appearing)
                c->endAppearanceTransition();
        });
    } else if (!inWindow && isAppearingOrAppeared()) {
        // The view is already out of the window, so both callbacks go out together and unanimated.
        beginAppearanceTransition(false, false);
        endAppearanceTransition();
    }
}

// MARK: items

void UIViewController::setTitle(std::optional<std::string> title) {
    title_ = title;
    // navigationItem() makes the item if there is none. A tab item that does not exist yet can be
    // skipped, because tabBarItem() reads title_ when it makes one.
    navigationItem()->setTitle(title);
    if (tabBarItem_)
        tabBarItem_->setTitle(title);
}

std::shared_ptr<UINavigationItem> UIViewController::navigationItem() {
    if (!navigationItem_)
        navigationItem_ = std::make_shared<UINavigationItem>(title_);
    return navigationItem_;
}

std::shared_ptr<UITabBarItem> UIViewController::tabBarItem() {
    if (!tabBarItem_)
        tabBarItem_ = UITabBarItem::make(title_, nullptr, nullptr);
    return tabBarItem_;
}

void UIViewController::setTabBarItem(std::shared_ptr<UITabBarItem> item) {
    tabBarItem_ = std::move(item);
    if (auto tabs = tabBarController())
        tabs->tabBar()->setNeedsLayout();
}

UITraitCollection UIViewController::traitCollection() const {
    // Leaves an unloaded view alone and answers with the screen's traits instead.
    if (view_)
        return view_->traitCollection();
    return UIScreen::main().traitCollection();
}

// MARK: containment

void UIViewController::addChild(const std::shared_ptr<UIViewController>& child) {
    // Adds only the controller link; the child's view is not touched here.
    if (!child || child.get() == this)
        return;
    if (child->parent().get() == this)
        return;
    // A controller has one parent at a time, so the old link is cut first; the child hears
    // didMove(nullptr) before the new willMove.
    if (child->parent())
        child->removeFromParent();
    // Stays set until didMove(), which this method does not call: whoever adds the child calls it
    // when the move is complete.
    child->movingToParent_ = true;
    // Sent before parent_ changes, so parent() does not yet return the new parent inside willMove.
    child->willMove(sharedFromThis());
    children_.push_back(child);
    child->parent_ = sharedFromThis();
}

void UIViewController::didMove(const std::shared_ptr<UIViewController>&) {
    movingToParent_ = false;
    movingFromParent_ = false;
}

void UIViewController::removeFromParent() {
    auto p = parent();
    if (!p)
        return;
    // The parent's list may hold the last strong reference; without this one the erase below could
    // destroy the controller mid-method.
    auto self = sharedFromThis();
    movingFromParent_ = true;
    std::erase(p->children_, self);
    parent_.reset();
    // Comes after both links are cut, and clears the movingFromParent_ flag set above.
    didMove(nullptr);
}

std::shared_ptr<UINavigationController> UIViewController::navigationController() const {
    // Starts at the parent, so a navigation controller does not find itself, and the nearest
    // enclosing one wins.
    for (auto c = parent(); c; c = c->parent())
        if (auto nav = std::dynamic_pointer_cast<UINavigationController>(c))
            return nav;
    return nullptr;
}

std::shared_ptr<UITabBarController> UIViewController::tabBarController() const {
    for (auto c = parent(); c; c = c->parent())
        if (auto tabs = std::dynamic_pointer_cast<UITabBarController>(c))
            return tabs;
    return nullptr;
}

// MARK: responder

std::shared_ptr<UIResponder> UIViewController::next() const {
    // A presented view's superview is the presentation container, which sits directly in the
    // window. Following it would bypass the presenter, so that case falls through to the parent or
    // presenter below.
    if (view_)
        if (auto s = view_->superview(); s && !(presentation_ && s == presentation_->container))
            return s;
    if (auto p = parent())
        return p;
    if (auto presenter = presenting_.lock())
        return presenter;
    return view_ ? std::static_pointer_cast<UIResponder>(view_->window()) : nullptr;
}

// Climbs to the outermost container, then follows presentations upwards. If A presents B and B
// presents C, asking A, or a child of A, gives C; with nothing presented, the controller asked
// answers with itself.
std::shared_ptr<UIViewController> UIViewController::visibleController() {
    auto root = presentationRoot();
    if (root->presented_)
        return root->presented_->visibleController();
    return sharedFromThis();
}

// MARK: presentation

std::shared_ptr<UIViewController> UIViewController::presentationRoot() {
    auto c = sharedFromThis();
    while (auto p = c->parent())
        c = p;
    return c;
}

// Presentations belong to the outermost container, so a child answers for it.
std::shared_ptr<UIViewController> UIViewController::presentedViewController() const {
    if (auto p = parent())
        return p->presentedViewController();
    return presented_;
}

std::shared_ptr<UIViewController> UIViewController::presentingViewController() const {
    if (auto p = parent())
        return p->presentingViewController();
    return presenting_.lock();
}

void UIViewController::present(const std::shared_ptr<UIViewController>& controller, bool animated,
                               std::function<void()> completion) {
    Foundation::dispatchPreconditionOnMain();
    if (!controller)
        return;
    // A child may call present(), but its outermost container becomes the presenter and records
    // the presentation.
    auto presenter = presentationRoot();
    auto window = presentationWindow(*presenter, *controller);
    if (!window)
        return;
    // Has to come first: it creates the presentation_ record and container that the parts below
    // read.
    presenter->beginPresentation(controller, *window, animated);

    // The presenter's view is not handed to the animation, hence the null; where the style calls
    // for it, finishPresentation removes that view afterwards.
    TransitionContext::Parts parts{controller->presentation_->container,
                                   presenter,
                                   controller,
                                   nullptr,
                                   controller->view(),
                                   controller->presentation_->container->bounds(),
                                   animated && UIViewAnimation::animationsEnabled()};
    std::shared_ptr<UIViewControllerAnimatedTransitioning> animator;
    // The delegate is also told which controller present() was called on, which may be a child of
    // the presenter.
    if (auto delegate = controller->transitioningDelegate())
        animator = delegate->animationControllerForPresented(*controller, *presenter, *this);
    // The transition does not keep the presenter alive, and if it is gone by the end the finish
    // step is skipped. The presented controller is captured strongly and lasts until then.
    std::weak_ptr<UIViewController> weakPresenter = presenter;
    TransitionContext::run(
        parts, animator,
        [transitionStyle = controller->modalTransitionStyle_](TransitionContext& context) {
            animatePresentation(transitionStyle, context);
        },
        [weakPresenter, controller, completion = std::move(completion)](bool) mutable {
            auto presenter = weakPresenter.lock();
            if (!presenter)
                return;
            presenter->finishPresentation(controller, std::move(completion));
        });
}

// The window to present `controller` in over `presenter`; nullptr (and a log line saying why)
// when it cannot be presented now.
std::shared_ptr<UIWindow> UIViewController::presentationWindow(const UIViewController& presenter,
                                                               const UIViewController& controller) {
    // A running transition blocks too, so presenting during a dismissal is refused, whereas a
    // dismissal during a transition is queued.
    if (presenter.presented_ || presenter.presentationTransitionRunning_) {
        presentationLog.error(
            "Attempt to present %{public}s on %{public}s which is already presenting %{public}s",
            {describe(controller), describe(presenter),
             presenter.presented_ ? describe(*presenter.presented_) : std::string("<none>")});
        return nullptr;
    }
    // Presented controllers must be outermost ones, because a child passes questions about
    // presentations to its parent.
    if (controller.presenting_.lock() || controller.parent()) {
        presentationLog.error(
            "Application tried to present modally a view controller %{public}s that is already "
            "presented or has a parent.",
            {describe(controller)});
        return nullptr;
    }
    auto window = presenter.viewIfLoaded() ? presenter.viewIfLoaded()->window() : nullptr;
    if (!window)
        presentationLog.error(
            "Attempt to present %{public}s on %{public}s whose view is not in the window hierarchy.",
            {describe(controller), describe(presenter)});
    return window;
}

// Links presenter and presented, puts a container over the window and starts the appearance
// callbacks.
void UIViewController::beginPresentation(const std::shared_ptr<UIViewController>& controller,
                                         UIWindow& window, bool animated) {
    // Resolved once here, so later steps read the stored style and need not handle automatic.
    auto style = controller->modalPresentationStyle_;
    if (style == UIModalPresentationStyle::automatic)
        style = UIModalPresentationStyle::pageSheet;
    presented_ = controller;
    // presented_ owns the controller, while presenting_ is a weak back link, so the pair forms no
    // ownership cycle.
    controller->presenting_ = sharedFromThis();
    controller->presentation_ = std::make_unique<Presentation>();
    auto& presentation = *controller->presentation_;
    presentation.style = style;
    presentation.container = UIView::make(window.bounds());
    // The container follows the window when its size changes.
    presentation.container->setAutoresizingMask(UIViewAutoresizing::flexibleWidth |
                                                UIViewAutoresizing::flexibleHeight);
    window.addSubview(presentation.container);
    controller->beingPresented_ = true;
    // From here until finishPresentation, new presentations are refused and dismissals are queued.
    presentationTransitionRunning_ = true;

    controller->view(); // loaded before the appearance callbacks
    if (!keepsPresenter(style))
        beginAppearanceTransition(false, animated);
    controller->beginAppearanceTransition(true, animated);
}

// The standard presentation: the view slides up from the bottom, or fades in.
void UIViewController::animatePresentation(UIModalTransitionStyle style, TransitionContext& context) {
    auto view = context.view(UITransitionContextViewKey::to);
    const CGRect end = context.finalFrame(*context.viewController(UITransitionContextViewControllerKey::to));
    context.containerView()->addSubview(view);
    std::weak_ptr<TransitionContext> weak = context.shared_from_this();
    // Ignores whether the animation ran to its end: one cut short still completes the transition,
    // so the finish step is reached. The context is held weakly and may be gone by then.
    auto done = [weak](bool) {
        if (auto c = weak.lock())
            c->completeTransition(true);
    };
    // Without animation the view is placed and the transition completed in the same call, with no
    // wait for a main-queue turn.
    if (!context.isAnimated()) {
        view->setFrame(end);
        context.completeTransition(true);
        return;
    }
    if (style == UIModalTransitionStyle::crossDissolve) {
        view->setFrame(end);
        // Set outside the animation block so the fade has 0 as its starting value.
        view->setAlpha(0);
        UIView::animate(
            TransitionContext::standardDuration, [view] { view->setAlpha(1); }, done);
    } else {
        // Starts one full height below the final place: for a final frame at y 0 with height 800,
        // the view begins at y 800.
        view->setFrame(end.offsetBy(0, end.height()));
        UIView::animate(
            TransitionContext::standardDuration, [view, end] { view->setFrame(end); }, done);
    }
}

void UIViewController::finishPresentation(const std::shared_ptr<UIViewController>& controller,
                                          std::function<void()> completion) {
    // Cleared before any callback or completion runs, so those can start a new dismissal directly.
    presentationTransitionRunning_ = false;
    // The window dropped the presentation (a new root) while it was animating in.
    if (!controller->presentation_)
        return;
    auto& presentation = *controller->presentation_;
    // The animator may have completed without placing the view; it shows at its final frame.
    if (auto v = controller->viewIfLoaded(); v && !v->superview()) {
        v->setFrame(presentation.container->bounds());
        presentation.container->addSubview(v);
    }
    // A full-screen presenter leaves the window only now, because its view stayed visible behind
    // the incoming one during the animation.
    if (!keepsPresenter(presentation.style) && view_ && view_->superview()) {
        auto super = view_->superview();
        const auto& siblings = super->subviews();
        // Must be read before removeFromSuperview() takes the view out of the sibling list.
        presentation.hiddenPresenterIndex =
            std::size_t(std::find(siblings.begin(), siblings.end(), view_) - siblings.begin());
        presentation.hiddenPresenterSuperview = super;
        presentation.hiddenPresenterView = view_;
        view_->removeFromSuperview();
        // Closes the disappearance begun in beginPresentation, so the presenter's viewDidDisappear
        // comes before the presented controller's viewDidAppear.
        endAppearanceTransition();
    }
    controller->beingPresented_ = false;
    controller->endAppearanceTransition();
    if (completion)
        completion();
    // Last, so the caller's completion sees the presentation in place before a queued dismissal
    // takes it down.
    runAfterTransition();
}

void UIViewController::runAfterTransition() {
    // Taken out before running, since the work may queue more. With two dismissals waiting, the
    // first can start an animated one, and the second then finds a transition running and puts
    // itself back in afterTransition_.
    auto pending = std::move(afterTransition_);
    afterTransition_.clear();
    for (auto& work : pending)
        work();
}

// Takes down what this controller's outermost container presents, or else that container itself.
// If A presents B and B presents C, A's dismiss removes both, while B's and C's each remove just
// C.
void UIViewController::dismiss(bool animated, std::function<void()> completion) {
    Foundation::dispatchPreconditionOnMain();
    auto root = presentationRoot();
    if (root->presented_) {
        root->dismissPresented(animated, std::move(completion));
    } else if (auto presenter = root->presenting_.lock()) {
        presenter->dismissPresented(animated, std::move(completion));
    } else if (completion) {
        // Nothing to dismiss: the completion still runs, on a later main-queue turn.
        Foundation::DispatchQueue::main().async(std::move(completion));
    }
}

void UIViewController::dismissPresented(bool animated, std::function<void()> completion) {
    if (presentationTransitionRunning_) {
        // The running presentation or dismissal finishes first; this one follows.
        std::weak_ptr<UIViewController> weak = sharedFromThis();
        // Holds the controller weakly, so waiting work does not keep it alive.
        afterTransition_.push_back([weak, animated, completion = std::move(completion)]() mutable {
            if (auto self = weak.lock())
                self->dismissPresented(animated, std::move(completion));
        });
        return;
    }
    // Everything above this presenter, bottom to top.
    std::vector<std::shared_ptr<UIViewController>> chain;
    for (auto c = presented_; c; c = c->presented_)
        chain.push_back(c);
    // Possible when a queued dismissal runs after an earlier one has already removed everything.
    if (chain.empty()) {
        if (completion)
            Foundation::DispatchQueue::main().async(std::move(completion));
        return;
    }
    // Before the parts are built, since it restores the presenters' views; that is why no incoming
    // view is handed over below.
    const bool presenterReappears = beginDismissal(chain, animated);

    // Just the top presentation animates, so its container, delegate and transition style are used
    // for the whole chain.
    auto top = chain.back();
    TransitionContext::Parts parts{top->presentation_->container,
                                   top,
                                   sharedFromThis(),
                                   top->viewIfLoaded(),
                                   nullptr,
                                   {},
                                   animated && UIViewAnimation::animationsEnabled()};
    std::shared_ptr<UIViewControllerAnimatedTransitioning> animator;
    if (auto delegate = top->transitioningDelegate())
        animator = delegate->animationControllerForDismissed(*top);
    std::weak_ptr<UIViewController> weakSelf = sharedFromThis();
    TransitionContext::run(
        parts, animator,
        [transitionStyle = top->modalTransitionStyle_](TransitionContext& context) {
            animateDismissal(transitionStyle, context);
        },
        [weakSelf, chain, presenterReappears, completion = std::move(completion)](bool) mutable {
            if (auto self = weakSelf.lock())
                self->finishDismissal(chain, presenterReappears, std::move(completion));
        });
}

// Starts the appearance callbacks of a dismissal of `chain` (bottom to top), puts back the views
// that full-screen presentations took out and hides all but the top presentation. True when this
// controller's own view comes back.
bool UIViewController::beginDismissal(const std::vector<std::shared_ptr<UIViewController>>& chain,
                                      bool animated) {
    presentationTransitionRunning_ = true;
    // Topmost first, so the controller in front hears viewWillDisappear before those beneath it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->beingDismissed_ = true;
        (*it)->beginAppearanceTransition(false, animated);
    }
    // Views taken out by full-screen presentations come back, lowest last.
    bool presenterReappears = false;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        auto& p = *(*it)->presentation_;
        if (p.hiddenPresenterView) {
            // The index is clamped because siblings may have gone meanwhile: with a saved index of
            // 3 and 2 siblings left, the view goes in at 2, the end.
            if (auto super = p.hiddenPresenterSuperview.lock())
                super->insertSubview(p.hiddenPresenterView,
                                     std::min(p.hiddenPresenterIndex, super->subviews().size()));
            p.hiddenPresenterView.reset();
            // The last step of this reversed walk is the chain's first entry, the one this
            // controller presented. Views restored at earlier steps belong to controllers being
            // dismissed themselves, so they do not count as reappearing.
            if (it + 1 == chain.rend())
                presenterReappears = true;
        }
    }
    // After the view is back in its superview, so viewWillAppear finds it in place.
    if (presenterReappears)
        beginAppearanceTransition(true, animated);
    // Intermediate presentations vanish at once; only the top one animates.
    for (auto& c : chain)
        if (c != chain.back())
            c->presentation_->container->setHidden(true);
    return presenterReappears;
}

// The standard dismissal: the view slides down out of the window, or fades out.
void UIViewController::animateDismissal(UIModalTransitionStyle style, TransitionContext& context) {
    auto view = context.view(UITransitionContextViewKey::from);
    std::weak_ptr<TransitionContext> weak = context.shared_from_this();
    auto done = [weak](bool) {
        if (auto c = weak.lock())
            c->completeTransition(true);
    };
    // A top controller whose view was not loaded has nothing to animate, and completes at once.
    if (!context.isAnimated() || !view) {
        context.completeTransition(true);
        return;
    }
    if (style == UIModalTransitionStyle::crossDissolve)
        UIView::animate(
            TransitionContext::standardDuration, [view] { view->setAlpha(0); }, done);
    else
        UIView::animate(
            TransitionContext::standardDuration,
            [view] { view->setFrame(view->frame().offsetBy(0, view->bounds().height())); }, done);
}

// Takes the dismissed chain out of the window, top first, and ends the appearance callbacks.
void UIViewController::finishDismissal(const std::vector<std::shared_ptr<UIViewController>>& chain,
                                       bool presenterReappears, std::function<void()> completion) {
    presentationTransitionRunning_ = false;
    // Cut before the callbacks so that they, or the completion, can present something new.
    presented_.reset();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        auto& c = *it;
        if (auto v = c->viewIfLoaded())
            v->removeFromSuperview();
        // Replacing the window's root mid-animation has already taken the presentation down.
        if (c->presentation_)
            c->presentation_->container->removeFromSuperview();
        // The links go before endAppearanceTransition, so inside viewDidDisappear the controller
        // no longer reports a presenter. The chain vector still owns it at this point.
        c->presentation_.reset();
        c->presented_.reset();
        c->presenting_.reset();
        c->beingDismissed_ = false;
        c->endAppearanceTransition();
    }
    // The presenter's viewDidAppear comes after viewDidDisappear of the controllers dismissed
    // above it.
    if (presenterReappears)
        endAppearanceTransition();
    if (completion)
        completion();
    runAfterTransition();
}

// Takes down the whole chain at once, without animation, appearance callbacks or completions.
void UIViewController::discardPresentations() {
    auto root = presentationRoot();
    std::vector<std::shared_ptr<UIViewController>> chain;
    // Collected first, because the loop below cuts the links this walk follows.
    for (auto c = root->presented_; c; c = c->presented_)
        chain.push_back(c);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        auto& c = *it;
        if (c->presentation_) {
            c->presentation_->container->removeFromSuperview();
            // A transition still in flight finds this empty: finishPresentation then returns early
            // and finishDismissal skips the container.
            c->presentation_.reset();
        }
        c->presented_.reset();
        c->presenting_.reset();
    }
    root->presented_.reset();
    root->presentationTransitionRunning_ = false;
}

} // namespace UIKit
