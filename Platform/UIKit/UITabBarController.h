#pragma once
// Tabs of controllers over a tab bar: the selected one shows, the others keep their state. The
// bar hides while the selected navigation stack holds a screen that hides the bottom bar; while it
// shows, the content's safe area includes it. Tapping the selected tab pops its stack to the root.

#include "UIKit/UITabBarControllerDelegate.h"
#include "UIKit/UIViewController.h"

namespace UIKit {

class UITabBar;

class UITabBarController : public UIViewController {
public:
    UITabBarController() = default;

    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return controllers_; }
    void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers,
                            bool animated = false);
    std::size_t selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(std::size_t index);
    std::shared_ptr<UIViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<UIViewController>& controller);
    const std::shared_ptr<UITabBar>& tabBar();

    std::shared_ptr<UITabBarControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<UITabBarControllerDelegate>& delegate) { delegate_ = delegate; }

    void loadView() override;
    void viewWillLayoutSubviews() override;
    std::shared_ptr<UIViewController> visibleController() override;

protected:
    std::vector<std::shared_ptr<UIViewController>> childrenForAppearance() const override;
    bool forwardsAppearanceOnWindowChange() const override { return false; }

private:
    void show(std::size_t index);
    void userSelected(const std::shared_ptr<class UITabBarItem>& item);
    bool bottomBarHidden() const;

    std::vector<std::shared_ptr<UIViewController>> controllers_;
    std::size_t selectedIndex_ = 0;
    std::shared_ptr<UIViewController> shown_;
    std::shared_ptr<UITabBar> tabBar_;
    std::shared_ptr<UIView> containerView_;
    std::weak_ptr<UITabBarControllerDelegate> delegate_;
};

} // namespace UIKit
