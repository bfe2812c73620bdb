/*
 * Provides the single application object that routes launch, URL, user-activity and motion events
 * to whoever handles them. Launch and user activities go to the delegate, URLs to the installed
 * opener, and motions to a responder found through the key window. Opening a URL, continuing an
 * activity and sending a motion must happen on the main thread. Window queries are answered from
 * UIWindow's own list, so no window state is kept here.
 */
#include "UIKit/UIApplication.h"

#include "Foundation/Bundle.h"
#include "Foundation/DispatchQueue.h"
#include "Foundation/PropertyListValue.h"
#include "Foundation/Thread.h"
#include "OSLog/Logger.h"
#include "UIKit/NSUserActivity.h"
#include "UIKit/UIApplicationDelegate.h"
#include "UIKit/URLOpener.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"

namespace UIKit {

namespace {
const OSLog::Logger applicationLog("UIKit", "application");

bool isWeb(const std::optional<std::string>& scheme) {
    return scheme && (*scheme == "http" || *scheme == "https");
}
} // namespace

std::shared_ptr<UIApplication> UIApplication::sharedPointer() {
    // Created on first use and shared by both accessors, so shared() and sharedPointer() refer to
    // the same object.
    static const auto application = std::make_shared<UIApplication>();
    return application;
}

UIApplication& UIApplication::shared() {
    return *sharedPointer();
}

bool UIApplication::finishLaunching() {
    // Having no delegate counts as a successful launch.
    return !delegate_ || delegate_->didFinishLaunchingWithOptions(*this, {});
}

std::vector<std::shared_ptr<UIWindow>> UIApplication::windows() const {
    return UIWindow::allWindows();
}

std::shared_ptr<UIWindow> UIApplication::keyWindow() const {
    for (const auto& w : UIWindow::allWindows())
        if (w->isKeyWindow())
            return w;
    return nullptr;
}

// Answers from the scheme, the settings URL and the declared lists without asking the opener, so
// true does not promise that open() succeeds.
bool UIApplication::canOpenURL(const Foundation::URL& url) const {
    const auto& scheme = url.scheme();
    if (!scheme)
        return false;
    if (isWeb(scheme) || url.absoluteString() == openSettingsURLString)
        return true;
    if (extraSchemes_.count(*scheme))
        return true;
    const auto& info = Foundation::Bundle::main()->infoDictionary();
    if (auto it = info.find("LSApplicationQueriesSchemes"); it != info.end())
        if (const auto* list = it->second.array())
            for (const auto& entry : *list)
                if (const auto* text = entry.string(); text && *text == *scheme)
                    return true;
    return false;
}

void UIApplication::open(const Foundation::URL& url, const std::map<OpenExternalURLOptionsKey, bool>&,
                         std::function<void(bool)> completionHandler) {
    Foundation::dispatchPreconditionOnMain();
    // Recorded before the opener is asked, so requests that fail are in the list too.
    opened_.push_back(url);
    // The opener decides what it can open (the desktop's takes web links only).
    const bool opened = opener_ && opener_->open(url);
    if (!opened)
        applicationLog.info("Did not open %{public}s", {url.absoluteString()});
    // Queued rather than called here, so the handler runs after open() has returned, whatever the
    // outcome.
    if (completionHandler)
        Foundation::DispatchQueue::main().async([completionHandler, opened] { completionHandler(opened); });
}

bool UIApplication::continueUserActivity(NSUserActivity& activity) {
    Foundation::dispatchPreconditionOnMain();
    return delegate_ && delegate_->continueUserActivity(*this, activity);
}

bool UIApplication::openUniversalLink(const Foundation::URL& url) {
    // Lives on this stack frame, so a reference to it is valid just for the duration of the call.
    NSUserActivity activity(NSUserActivityTypeBrowsingWeb);
    activity.setWebpageURL(url);
    return continueUserActivity(activity);
}

void UIApplication::sendMotion(UIEventSubtype motion) {
    Foundation::dispatchPreconditionOnMain();
    auto window = keyWindow();
    if (!window)
        return;
    // Tries the first responder, then the visible controller, then the window itself, so a key
    // window always yields a target.
    std::shared_ptr<UIResponder> target = window->firstResponder();
    if (!target)
        if (auto root = window->rootViewController())
            target = root->visibleController();
    if (!target)
        target = window;
    target->motionBegan(motion, nullptr);
    // Begin and end are sent back to back to the same target, with no event object.
    target->motionEnded(motion, nullptr);
}

void UIApplication::reset() {
    delegate_.reset();
    opener_.reset();
    opened_.clear();
    extraSchemes_.clear();
    // Clears unbalanced begin calls, which would otherwise keep touches ignored in the next test.
    ignoring_ = 0;
}

} // namespace UIKit
