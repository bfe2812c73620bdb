#pragma once
// The application's delegate: at launch it makes the one window, shows it, and starts the
// services hub with its FHIR source (HAPI unless told otherwise); universal links (the sign-in
// redirect) go to the hub.

#include "UIKit/UIApplicationDelegate.h"
#include "UIKit/UIResponder.h"
#include "VantraCore/NetworkServices/Helpers/FHIRServiceType.h"

#include <memory>

namespace VantraAmbrel {

class AppDelegate : public UIKit::UIResponder, public UIKit::UIApplicationDelegate {
public:
    explicit AppDelegate(VantraCore::FHIRServiceType source = VantraCore::FHIRServiceType::HAPI)
        : source_(source) {}

    // Always true.
    bool didFinishLaunchingWithOptions(UIKit::UIApplication& application,
                                       const LaunchOptions& options) override;
    // True when a browsing activity with a web page URL was handed to the hub.
    bool continueUserActivity(UIKit::UIApplication& application, UIKit::NSUserActivity& activity) override;

    std::shared_ptr<UIKit::UIWindow> window() const override { return window_; }

private:
    VantraCore::FHIRServiceType source_;
    std::shared_ptr<UIKit::UIWindow> window_;
};

} // namespace VantraAmbrel
