#pragma once
// The application's own object: told when launching has finished (it makes the window there) and
// asked to continue user activities such as universal links.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace UIKit {

class NSUserActivity;
class UIApplication;
class UIWindow;

class UIApplicationDelegate {
public:
    using LaunchOptions = std::map<std::string, std::any>;
    virtual ~UIApplicationDelegate() = default;

    virtual bool didFinishLaunchingWithOptions(UIApplication& /*application*/, const LaunchOptions& /*options*/) {
        return true;
    }
    // application(_:continue:restorationHandler:); true when the activity was handled.
    virtual bool continueUserActivity(UIApplication& /*application*/, NSUserActivity& /*activity*/) { return false; }
    virtual void applicationWillTerminate(UIApplication& /*application*/) {}

    // The window the delegate made (the platform reads it for the key window).
    virtual std::shared_ptr<UIWindow> window() const { return nullptr; }
};

} // namespace UIKit
