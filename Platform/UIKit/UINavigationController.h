#pragma once
// A stack of controllers under a navigation bar: push and pop (animated with the standard slide
// or a delegate's animator), pop to root, replace the stack, hide the bar. The stack changes at
// once; what shows catches up one transition at a time, so a push asked during a transition runs
// after it. The content's safe area includes the bar while it shows. A swipe from the left edge
// pops the top screen (interactivePopGestureRecognizer).

#include "UIKit/UINavigationControllerDelegate.h"
#include "UIKit/UIViewController.h"

namespace UIKit {

class UIGestureRecognizer;
class UIGestureRecognizerDelegate;
class UINavigationBar;
class UIScrollView;

class UINavigationController : public UIViewController {
public:
    using Operation = UINavigationControllerOperation;

    UINavigationController() = default;
    explicit UINavigationController(std::shared_ptr<UIViewController> rootViewController)
        : pendingRoot_(std::move(rootViewController)) {}
    void build() override;

    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return stack_; }
    void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers,
                            bool animated = false);
    virtual void pushViewController(const std::shared_ptr<UIViewController>& controller, bool animated);
    // nullptr (and nothing changes) at the root.
    virtual std::shared_ptr<UIViewController> popViewController(bool animated);
    std::vector<std::shared_ptr<UIViewController>> popToRootViewController(bool animated);
    std::vector<std::shared_ptr<UIViewController>>
    popToViewController(const std::shared_ptr<UIViewController>& controller, bool animated);
    std::shared_ptr<UIViewController> topViewController() const {
        return stack_.empty() ? nullptr : stack_.back();
    }
    // The top controller, or what it presents.
    std::shared_ptr<UIViewController> visibleViewController() const;

    const std::shared_ptr<UINavigationBar>& navigationBar();
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated);

    std::shared_ptr<UINavigationControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<UINavigationControllerDelegate>& delegate) {
        delegate_ = delegate;
    }

    // The back swipe, attached to the controller's view: a drag from the left edge over a third of
    // the width (or a quick flick) pops the top screen. While the platform's own delegate is in
    // place it begins only with two or more screens, outside transitions, and while the top
    // screen shows the system back button (a custom left item or a hidden back button turns it
    // off); a delegate the app installs decides instead.
    const std::shared_ptr<UIGestureRecognizer>& interactivePopGestureRecognizer();

    // Whether a push or pop is being animated.
    bool isTransitioning() const { return transitioning_; }
    // Tells the bar whether the top screen's content sits at its top edge.
    void updateScrollEdge();

    void loadView() override;
    void viewWillLayoutSubviews() override;
    std::shared_ptr<UIViewController> visibleController() override;

protected:
    std::vector<std::shared_ptr<UIViewController>> childrenForAppearance() const override;
    bool forwardsAppearanceOnWindowChange() const override { return false; }

private:
    void showTop(bool animated);
    void finishMoves(const std::shared_ptr<UIViewController>& shown);
    void layoutContent();
    void updateBarItems();
    void tabBarNeedsUpdate();
    void handleInteractivePop(UIGestureRecognizer& recognizer);

    std::shared_ptr<UIViewController> pendingRoot_;
    std::vector<std::shared_ptr<UIViewController>> stack_;
    std::shared_ptr<UIViewController> shown_;
    std::vector<std::weak_ptr<UIViewController>> awaitingDidMove_;
    std::shared_ptr<UINavigationBar> navigationBar_;
    std::shared_ptr<UIView> containerView_;
    std::shared_ptr<UIGestureRecognizer> popGesture_;
    std::shared_ptr<UIGestureRecognizerDelegate> popGestureDefaults_;
    std::weak_ptr<UINavigationControllerDelegate> delegate_;
    bool barHidden_ = false;
    bool transitioning_ = false;
    bool pendingAnimated_ = false;
};

} // namespace UIKit
