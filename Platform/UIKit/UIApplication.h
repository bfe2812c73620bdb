#pragma once
// The running application: its delegate, the key window, opening URLs (through an installed
// opener; every request is also recorded), motion events, the end of the responder chain, and
// ignoring touches while transitions run.

#include "UIKit/UIResponder.h"

#include "Foundation/URL.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace UIKit {

class NSUserActivity;
class UIApplicationDelegate;
class UIWindow;
class URLOpener;

class UIApplication : public UIResponder {
public:
    using OpenExternalURLOptionsKey = std::string;
    inline static const std::string openSettingsURLString = "app-settings:";

    static UIApplication& shared();
    static std::shared_ptr<UIApplication> sharedPointer();

    std::shared_ptr<UIApplicationDelegate> delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<UIApplicationDelegate> delegate) { delegate_ = std::move(delegate); }
    // Runs the delegate's didFinishLaunching (hosts call it once at start).
    bool finishLaunching();

    std::shared_ptr<UIWindow> keyWindow() const;
    std::vector<std::shared_ptr<UIWindow>> windows() const;

    // http(s), the settings URL and schemes listed under "LSApplicationQueriesSchemes" in the
    // main bundle's Info.plist (or added with addQueriesScheme).
    bool canOpenURL(const Foundation::URL& url) const;
    // Records the request and passes it to the opener; what nobody opens is logged. The
    // completion runs on the main queue with whether it was opened.
    void open(const Foundation::URL& url, const std::map<OpenExternalURLOptionsKey, bool>& options = {},
              std::function<void(bool)> completionHandler = nullptr);
    const std::vector<Foundation::URL>& openedURLs() const { return opened_; }
    void setURLOpener(std::shared_ptr<URLOpener> opener) { opener_ = std::move(opener); }
    void addQueriesScheme(const std::string& scheme) { extraSchemes_.insert(scheme); }

    // A universal link (or any browsing activity) for the delegate's continue-user-activity path.
    bool continueUserActivity(NSUserActivity& activity);
    bool openUniversalLink(const Foundation::URL& url);

    // Shake and other motions: to the key window's first responder and up its chain, or with none
    // to the top-most visible controller and up.
    void sendMotion(UIEventSubtype motion);

    void beginIgnoringInteractionEvents() { ++ignoring_; }
    void endIgnoringInteractionEvents() {
        if (ignoring_ > 0)
            --ignoring_;
    }
    bool isIgnoringInteractionEvents() const { return ignoring_ > 0; }

    // Tests: back to no delegate, no opener, nothing recorded.
    void reset();

    UIApplication() = default;

private:
    std::shared_ptr<UIApplicationDelegate> delegate_;
    std::shared_ptr<URLOpener> opener_;
    std::vector<Foundation::URL> opened_;
    std::set<std::string> extraSchemes_;
    int ignoring_ = 0;
};

} // namespace UIKit
