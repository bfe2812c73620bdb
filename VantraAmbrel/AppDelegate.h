#pragma once
// The application's delegate: at launch it makes the one window, shows it, and starts the
// services hub with the HAPI FHIR source; universal links (the sign-in redirect) go to the hub.

#include "UIKit/UIApplicationDelegate.h"
#include "UIKit/UIResponder.h"

#include <memory>

namespace VantraAmbrel {

class AppDelegate : public UIKit::UIResponder, public UIKit::UIApplicationDelegate {
public:
    // Always true.
    bool didFinishLaunchingWithOptions(UIKit::UIApplication& application,
                                       const LaunchOptions& options) override;
    // True when a browsing activity with a web page URL was handed to the hub.
    bool continueUserActivity(UIKit::UIApplication& application, UIKit::NSUserActivity& activity) override;

    std::shared_ptr<UIKit::UIWindow> window() const override { return window_; }

private:
    std::shared_ptr<UIKit::UIWindow> window_;
};

} // namespace VantraAmbrel
