#pragma once
// Leak checks for screen tests (header only, so the support library needs no UIKit):
// `watchScreens` watches a window, every controller in its tree (children, navigation and tab
// stacks, presented screens) and their views; `CheckedScreenDriver` does so as the driver goes,
// so the test fails for any of them (or anything else handed to `leaks()`) still alive once
// the test has let go.

#include "TestSupport/LeakCheck.h"

#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITabBarController.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"

namespace TestSupport {

inline void watchController(LeakCheck& leaks, const std::shared_ptr<UIKit::UIViewController>& controller) {
    if (!controller)
        return;
    leaks.watch(controller);
    leaks.watch(controller->viewIfLoaded());
    for (const auto& child : controller->children())
        watchController(leaks, child);
    if (auto navigation = std::dynamic_pointer_cast<UIKit::UINavigationController>(controller))
        for (const auto& screen : navigation->viewControllers())
            watchController(leaks, screen);
    if (auto tabs = std::dynamic_pointer_cast<UIKit::UITabBarController>(controller))
        for (const auto& tab : tabs->viewControllers())
            watchController(leaks, tab);
    watchController(leaks, controller->presentedViewController());
}

inline void watchScreens(LeakCheck& leaks, const std::shared_ptr<UIKit::UIWindow>& window) {
    if (!window)
        return;
    leaks.watch(window);
    watchController(leaks, window->rootViewController());
}

// A screen driver that, when the test ends, watches its window and the screens in it.
class CheckedScreenDriver : public UIKit::ScreenDriver {
public:
    explicit CheckedScreenDriver(std::shared_ptr<UIKit::UIViewController> root = nullptr)
        : ScreenDriver(std::move(root)) {}
    ~CheckedScreenDriver() override { watchScreens(leaks_, window()); }

    // Where the test adds what else must be freed with the screens (coordinators, view models).
    LeakCheck& leaks() { return leaks_; }

private:
    LeakCheck leaks_;
};

} // namespace TestSupport
