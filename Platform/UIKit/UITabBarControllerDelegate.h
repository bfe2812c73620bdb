#pragma once
// Decides and hears tab selections made by the user.

namespace UIKit {

class UITabBarController;
class UIViewController;

class UITabBarControllerDelegate {
public:
    virtual ~UITabBarControllerDelegate() = default;
    virtual bool shouldSelect(UITabBarController& /*tabBarController*/, UIViewController& /*viewController*/) {
        return true;
    }
    virtual void didSelect(UITabBarController& /*tabBarController*/, UIViewController& /*viewController*/) {}
};

} // namespace UIKit
