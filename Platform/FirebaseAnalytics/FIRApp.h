#pragma once
// A configured analytics app: a name and its options. Apps are set up once per name in the
// process (the default app under kDefaultAppName) and found again by name. Any thread.
//
//     if (!FIRApp::defaultApp()) FIRApp::configure(options);   // `configureWithOptions:`
//     FIRAnalytics::logEvent("screenView", {{"screenName", "Home"}});

#include "FirebaseAnalytics/FIROptions.h"

#include <memory>
#include <string>

namespace FirebaseAnalytics {

class FIRApp {
public:
    static constexpr const char* kDefaultAppName = "__FIRAPP_DEFAULT";

    // `configure`: the default app from `FIROptions::defaultOptions()`. Throws Error
    // (invalidOptions) when the main bundle has no options file.
    static void configure();
    // `configureWithOptions:`: the default app. Throws Error: invalidOptions when options are
    // null or lack GOOGLE_APP_ID or GCM_SENDER_ID, appAlreadyConfigured for a second set-up.
    static void configure(std::shared_ptr<const FIROptions> options);
    // `configureWithName:options:`. Names are letters, digits, "-" and "_" (invalidAppName).
    static void configure(const std::string& name, std::shared_ptr<const FIROptions> options);

    // `defaultApp` / `appNamed:`: nullptr until configured.
    static std::shared_ptr<FIRApp> defaultApp();
    static std::shared_ptr<FIRApp> appNamed(const std::string& name);

    const std::string& name() const { return name_; }
    const FIROptions& options() const { return *options_; }
    bool isDefaultApp() const { return name_ == kDefaultAppName; }

    // Removes the app, so that its name may be configured again.
    void deleteApp();

    FIRApp(std::string name, std::shared_ptr<const FIROptions> options)
        : name_(std::move(name)), options_(std::move(options)) {}

private:
    std::string name_;
    std::shared_ptr<const FIROptions> options_;
};

using FirebaseApp = FIRApp;
using FirebaseOptions = FIROptions;

} // namespace FirebaseAnalytics
