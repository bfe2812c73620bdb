#pragma once
// Manages one screen's view: loads it on first use, receives the appearance and layout callbacks
// in the platform's order, contains child controllers, presents and dismisses modal controllers
// (standard or custom animations), and takes part in the responder chain. Controllers are created
// with UIKit::make<T>(…); the root view refers to its controller weakly.

#include "UIKit/PassKey.h"
#include "UIKit/UIEdgeInsets.h"
#include "UIKit/UIResponder.h"
#include "UIKit/UITraitCollection.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UIKit {

class UINavigationController;
class UINavigationItem;
class UITabBarController;
class UITabBarItem;
class UIView;
class TransitionContext;
class UIViewControllerTransitioningDelegate;
class UIWindow;

enum class UIModalPresentationStyle {
    fullScreen,
    pageSheet,
    formSheet,
    currentContext,
    custom,
    overFullScreen,
    overCurrentContext,
    popover,
    none,
    automatic,
};

enum class UIModalTransitionStyle { coverVertical, flipHorizontal, crossDissolve, partialCurl };

class UIViewController : public UIResponder {
public:
    UIViewController();
    ~UIViewController() override;
    UIViewController(const UIViewController&) = delete;
    UIViewController& operator=(const UIViewController&) = delete;
    // Second construction phase, run by make<T>(); overrides call the base first.
    virtual void build() {}

    std::shared_ptr<UIViewController> sharedFromThis() {
        return std::static_pointer_cast<UIViewController>(shared_from_this());
    }

    // MARK: view
    // Loads the view on first access: loadView, then viewDidLoad (once).
    std::shared_ptr<UIView> view();
    std::shared_ptr<UIView> viewIfLoaded() const { return view_; }
    bool isViewLoaded() const { return static_cast<bool>(view_); }
    void loadViewIfNeeded();
    void setView(std::shared_ptr<UIView> view);
    // Creates the root view (a plain view over the screen); overrides set their own with setView.
    virtual void loadView();
    virtual void viewDidLoad() {}

    // MARK: appearance and layout callbacks (overrides call the base)
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    virtual void viewSafeAreaInsetsDidChange() {}
    // Containers drive their children's appearance with these pairs.
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();
    // Between viewWillAppear and viewWillDisappear (the screen is showing or about to).
    bool isAppearingOrAppeared() const;
    bool isBeingPresented() const { return beingPresented_; }
    bool isBeingDismissed() const { return beingDismissed_; }
    bool isMovingToParent() const { return movingToParent_; }
    bool isMovingFromParent() const { return movingFromParent_; }

    // MARK: identity and items
    std::optional<std::string> title() const { return title_; }
    // Also the navigation item's and the tab bar item's title, as on the platform.
    virtual void setTitle(std::optional<std::string> title);
    std::shared_ptr<UINavigationItem> navigationItem();
    std::shared_ptr<UITabBarItem> tabBarItem();
    void setTabBarItem(std::shared_ptr<UITabBarItem> item);
    bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }
    UITraitCollection traitCollection() const;
    UIEdgeInsets additionalSafeAreaInsets() const { return additionalSafeAreaInsets_; }
    void setAdditionalSafeAreaInsets(const UIEdgeInsets& insets);

    // MARK: containment
    std::shared_ptr<UIViewController> parent() const { return parent_.lock(); }
    const std::vector<std::shared_ptr<UIViewController>>& children() const { return children_; }
    // Calls willMove(toParent: self) on the child; the caller adds the view, then didMove.
    void addChild(const std::shared_ptr<UIViewController>& child);
    // Calls didMove(toParent: nil) after detaching; the caller calls willMove(nil) first.
    void removeFromParent();
    virtual void willMove(const std::shared_ptr<UIViewController>& /*toParent*/) {}
    virtual void didMove(const std::shared_ptr<UIViewController>& toParent);
    // The nearest ancestors of these kinds (the controller itself counts for its own kind).
    std::shared_ptr<UINavigationController> navigationController() const;
    std::shared_ptr<UITabBarController> tabBarController() const;

    // MARK: presentation
    // From the outermost container. When something is presented already (or a transition is
    // running) nothing is shown and "Attempt to present … which is already presenting …" is logged.
    virtual void present(const std::shared_ptr<UIViewController>& controller, bool animated,
                         std::function<void()> completion = nullptr);
    // On a presenter: closes everything above it in one animation. On a presented controller (or
    // a child of one) presenting nothing: asks its presenter, so it closes itself.
    virtual void dismiss(bool animated, std::function<void()> completion = nullptr);
    // Both answer for children through the outermost container.
    std::shared_ptr<UIViewController> presentedViewController() const;
    std::shared_ptr<UIViewController> presentingViewController() const;
    UIModalPresentationStyle modalPresentationStyle() const { return modalPresentationStyle_; }
    void setModalPresentationStyle(UIModalPresentationStyle style) { modalPresentationStyle_ = style; }
    UIModalTransitionStyle modalTransitionStyle() const { return modalTransitionStyle_; }
    void setModalTransitionStyle(UIModalTransitionStyle style) { modalTransitionStyle_ = style; }
    std::shared_ptr<UIViewControllerTransitioningDelegate> transitioningDelegate() const {
        return transitioningDelegate_.lock();
    }
    void setTransitioningDelegate(const std::shared_ptr<UIViewControllerTransitioningDelegate>& delegate) {
        transitioningDelegate_ = delegate;
    }
    bool isModalInPresentation() const { return modalInPresentation_; }
    void setModalInPresentation(bool modal) { modalInPresentation_ = modal; }

    // MARK: responder
    // The view's superview; for a presented controller without one, its presenter.
    std::shared_ptr<UIResponder> next() const override;

    // The top-most controller showing: what is presented, else the visible child.
    virtual std::shared_ptr<UIViewController> visibleController();

    // MARK: engine access (keys only the named class can make; see PassKey.h)
    // The root view entered or left a window.
    void viewDidMoveToWindow(PassKey<UIView>, bool inWindow) { viewDidMoveToWindow(inWindow); }
    // Tears down everything presented above this controller at once, without animation or
    // callbacks (the window replacing its root).
    void discardPresentations(PassKey<UIWindow>) { discardPresentations(); }

protected:
    // Children whose appearance follows this controller's (containers narrow it to what shows).
    virtual std::vector<std::shared_ptr<UIViewController>> childrenForAppearance() const;
    // Plain containment: a child's appearance follows its view entering or leaving a window.
    // Containers that drive their children explicitly return false.
    virtual bool forwardsAppearanceOnWindowChange() const { return true; }

private:
    void viewDidMoveToWindow(bool inWindow);
    // The controller that carries presentations for this one: its outermost ancestor.
    std::shared_ptr<UIViewController> presentationRoot();
    void discardPresentations();
    enum class AppearState { disappeared, appearing, appeared, disappearing };
    struct Presentation;
    static std::shared_ptr<UIWindow> presentationWindow(const UIViewController& presenter,
                                                        const UIViewController& controller);
    void beginPresentation(const std::shared_ptr<UIViewController>& controller, UIWindow& window,
                           bool animated);
    static void animatePresentation(UIModalTransitionStyle style, TransitionContext& context);
    void finishPresentation(const std::shared_ptr<UIViewController>& presented,
                            std::function<void()> completion);
    void dismissPresented(bool animated, std::function<void()> completion);
    bool beginDismissal(const std::vector<std::shared_ptr<UIViewController>>& chain, bool animated);
    static void animateDismissal(UIModalTransitionStyle style, TransitionContext& context);
    void finishDismissal(const std::vector<std::shared_ptr<UIViewController>>& chain, bool presenterReappears,
                         std::function<void()> completion);
    void runAfterTransition();

    std::shared_ptr<UIView> view_;
    std::optional<std::string> title_;
    std::shared_ptr<UINavigationItem> navigationItem_;
    std::shared_ptr<UITabBarItem> tabBarItem_;
    std::weak_ptr<UIViewController> parent_;
    std::vector<std::shared_ptr<UIViewController>> children_;
    std::shared_ptr<UIViewController> presented_;
    std::weak_ptr<UIViewController> presenting_;
    std::unique_ptr<Presentation> presentation_; // on the presented controller
    std::vector<std::function<void()>> afterTransition_;
    std::weak_ptr<UIViewControllerTransitioningDelegate> transitioningDelegate_;
    UIModalPresentationStyle modalPresentationStyle_ = UIModalPresentationStyle::automatic;
    UIModalTransitionStyle modalTransitionStyle_ = UIModalTransitionStyle::coverVertical;
    UIEdgeInsets additionalSafeAreaInsets_;
    AppearState appearState_ = AppearState::disappeared;
    bool appearAnimated_ = false;
    bool hidesBottomBarWhenPushed_ = false;
    bool beingPresented_ = false;
    bool beingDismissed_ = false;
    bool movingToParent_ = false;
    bool movingFromParent_ = false;
    bool modalInPresentation_ = false;
    bool presentationTransitionRunning_ = false;
};

} // namespace UIKit
