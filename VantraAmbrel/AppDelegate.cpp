#include "AppDelegate.h"

#include "EventKitUI/EKAccessAlert.h"
#include "UIKit/NSUserActivity.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/FHIRServiceManager.h"

namespace VantraAmbrel {

bool AppDelegate::didFinishLaunchingWithOptions(UIKit::UIApplication&, const LaunchOptions&) {
    window_ = UIKit::make<UIKit::UIWindow>(UIKit::UIScreen::main().bounds());
    // Visible before any root exists: the root coordinator may choose only when the sign-in
    // client answers.
    window_->makeKeyAndVisible();
    // Calendar access not yet decided is asked with an alert over the window.
    EventKitUI::installAccessAlert();
    auto serviceManager = std::make_shared<VantraCore::FHIRServiceManager>(source_);
    VantraCore::VantraCoreServices::shared().start(window_, std::move(serviceManager));
    return true;
}

bool AppDelegate::continueUserActivity(UIKit::UIApplication&, UIKit::NSUserActivity& activity) {
    if (activity.activityType() != UIKit::NSUserActivityTypeBrowsingWeb || !activity.webpageURL())
        return false;
    VantraCore::VantraCoreServices::shared().restorationHandler(*activity.webpageURL());
    return true;
}

} // namespace VantraAmbrel
