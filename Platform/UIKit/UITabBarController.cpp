/*
 * Holds a list of child controllers and shows the selected one's view in a container behind the
 * tab bar. Selection from code goes through setSelectedIndex to show, which swaps the views; a tap
 * reaches userSelected through the bar's handler, asks the delegate and then takes the same path.
 * selectedIndex_ is the wanted tab and shown_ the controller whose view is in place. Until the
 * view is loaded only the index and the bar's selection change, and loadView catches up by calling
 * show.
 */
#include "UIKit/UITabBarController.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITabBar.h"
#include "UIKit/UITabBarItem.h"
#include "UIKit/UIView.h"

#include <algorithm>

namespace UIKit {

const std::shared_ptr<UITabBar>& UITabBarController::tabBar() {
    // Created on first use, so the bar can be configured before the view loads. The handler holds
    // a weak pointer because this controller owns the bar.
    if (!tabBar_) {
        tabBar_ = make<UITabBar>();
        std::weak_ptr<UITabBarController> weak = std::static_pointer_cast<UITabBarController>(sharedFromThis());
        tabBar_->setSelectionHandler([weak](const std::shared_ptr<UITabBarItem>& item) {
            if (auto tabs = weak.lock())
                tabs->userSelected(item);
        });
    }
    return tabBar_;
}

void UITabBarController::loadView() {
    auto root = UIView::make(UIScreen::main().bounds());
    containerView_ = UIView::make(root->bounds());
    containerView_->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
    root->addSubview(containerView_);
    // Added after the container so that the bar lies over the content.
    root->addSubview(tabBar());
    // Must come before show, which asks for view() and needs containerView_ to exist.
    setView(root);
    show(selectedIndex_);
}

void UITabBarController::setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers, bool) {
    auto self = sharedFromThis();
    // Controllers missing from the new list leave first: willMove(nullptr), then the view goes,
    // then removeFromParent. Those in both lists are left alone.
    for (const auto& c : controllers_) {
        if (std::find(controllers.begin(), controllers.end(), c) != controllers.end())
            continue;
        c->willMove(nullptr);
        if (c == shown_) {
            if (isAppearingOrAppeared())
                c->beginAppearanceTransition(false, false);
            if (auto v = c->viewIfLoaded())
                v->removeFromSuperview();
            if (isAppearingOrAppeared())
                c->endAppearanceTransition();
            // Cleared so that show below does not treat the removed controller as the outgoing one
            // and send its disappearance callbacks twice.
            shown_.reset();
        }
        c->removeFromParent();
    }
    for (const auto& c : controllers) {
        // A controller kept from the old list is already a child and must not be added again.
        if (c->parent() == self)
            continue;
        addChild(c);
        c->didMove(self);
    }
    controllers_ = std::move(controllers);
    std::vector<std::shared_ptr<UITabBarItem>> items;
    for (const auto& c : controllers_)
        items.push_back(c->tabBarItem());
    tabBar()->setItems(std::move(items));
    // An index past the end falls back to the first tab, for example 2 when only two controllers
    // are left.
    if (selectedIndex_ >= controllers_.size())
        selectedIndex_ = 0;
    if (isViewLoaded())
        show(selectedIndex_);
    else if (!controllers_.empty())
        tabBar_->setSelectedItem(controllers_[selectedIndex_]->tabBarItem());
}

std::shared_ptr<UIViewController> UITabBarController::selectedViewController() const {
    return selectedIndex_ < controllers_.size() ? controllers_[selectedIndex_] : nullptr;
}

void UITabBarController::setSelectedIndex(std::size_t index) {
    // An index out of range is ignored and the current tab stays.
    if (index >= controllers_.size())
        return;
    selectedIndex_ = index;
    if (isViewLoaded())
        show(index);
    else
        tabBar()->setSelectedItem(controllers_[index]->tabBarItem());
}

void UITabBarController::setSelectedViewController(const std::shared_ptr<UIViewController>& controller) {
    auto it = std::find(controllers_.begin(), controllers_.end(), controller);
    if (it != controllers_.end())
        setSelectedIndex(std::size_t(it - controllers_.begin()));
}

// Swaps the visible child. An index out of range, as with no controllers, shows nothing.
void UITabBarController::show(std::size_t index) {
    auto to = index < controllers_.size() ? controllers_[index] : nullptr;
    // Done before the early return, because the bar may have new items even when the shown
    // controller is the same.
    if (to)
        tabBar()->setSelectedItem(to->tabBarItem());
    if (to == shown_)
        return;
    auto from = shown_;
    // Read once, so each begin call below gets its matching end call even if a callback changes
    // the state.
    const bool callbacks = isAppearingOrAppeared();
    if (callbacks) {
        if (from)
            from->beginAppearanceTransition(false, false);
        if (to)
            to->beginAppearanceTransition(true, false);
    }
    if (from)
        if (auto v = from->viewIfLoaded())
            v->removeFromSuperview();
    shown_ = to;
    if (to) {
        // Asked for only now, so a tab's view need not be loaded until the tab is first shown.
        auto v = to->view();
        v->setFrame(containerView_->bounds());
        v->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
        containerView_->addSubview(v);
    }
    // Whether the bar is hidden depends on shown_, so the layout has to run again after a swap.
    view()->setNeedsLayout();
    if (callbacks) {
        if (from)
            from->endAppearanceTransition();
        if (to)
            to->endAppearanceTransition();
    }
}

// Handles taps only; selection from code does not come here and does not involve the delegate.
void UITabBarController::userSelected(const std::shared_ptr<UITabBarItem>& item) {
    auto it = std::find_if(controllers_.begin(), controllers_.end(),
                           [&](const auto& c) { return c->tabBarItem() == item; });
    if (it == controllers_.end())
        return;
    auto controller = *it;
    // Without a delegate every selection is allowed.
    if (auto d = delegate(); d && !d->shouldSelect(*this, *controller))
        return;
    // A tap on the current tab swaps nothing, but pops a navigation stack to its root; didSelect
    // is still sent.
    if (controller == shown_) {
        if (auto nav = std::dynamic_pointer_cast<UINavigationController>(controller))
            nav->popToRootViewController(true);
    } else {
        setSelectedIndex(std::size_t(it - controllers_.begin()));
    }
    if (auto d = delegate())
        d->didSelect(*this, *controller);
}

bool UITabBarController::bottomBarHidden() const {
    auto nav = std::dynamic_pointer_cast<UINavigationController>(shown_);
    if (!nav)
        return shown_ && shown_->hidesBottomBarWhenPushed();
    const auto& stack = nav->viewControllers();
    // One such controller anywhere in the stack is enough, so the bar stays hidden when another
    // screen is pushed on top of it.
    return std::any_of(stack.begin(), stack.end(), [](const auto& c) { return c->hidesBottomBarWhenPushed(); });
}

void UITabBarController::viewWillLayoutSubviews() {
    UIViewController::viewWillLayoutSubviews();
    auto root = view();
    const CGRect b = root->bounds();
    const CGFloat bottom = root->safeAreaInsets().bottom;
    const bool hidden = bottomBarHidden();
    tabBar_->setHidden(hidden);
    // With a bottom inset of 34 the bar is 49 + 34 = 83 high and reaches down to the edge of the
    // view.
    tabBar_->setFrame({0, b.height() - UITabBar::height - bottom, b.width(), UITabBar::height + bottom});
    containerView_->setFrame(b);
    // The container covers the whole view, also behind the bar, so the bar's 49 is reported as
    // extra inset. The root's own bottom inset is not included in it, and a hidden bar adds
    // nothing.
    containerView_->setAdditionalSafeAreaInsets({0, 0, hidden ? 0 : UITabBar::height, 0});
    if (shown_)
        if (auto v = shown_->viewIfLoaded())
            v->setFrame(containerView_->bounds());
}

// Only the shown child takes part in appearance changes; the other tabs are not on screen.
std::vector<std::shared_ptr<UIViewController>> UITabBarController::childrenForAppearance() const {
    if (shown_)
        return {shown_};
    return {};
}

// A presented controller covers the tabs and is followed first, then the shown tab; with neither,
// this controller is the answer.
std::shared_ptr<UIViewController> UITabBarController::visibleController() {
    if (auto presented = presentedViewController())
        return presented->visibleController();
    return shown_ ? shown_->visibleController() : sharedFromThis();
}

} // namespace UIKit
