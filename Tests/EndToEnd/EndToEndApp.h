#pragma once
// The whole app, headless, against a real vantra-sandbox process:
//
//     EndToEnd::EndToEndApp app;                // sandbox started with --reset on free ports
//     app.launch();                             // the hub started on the driver's window
//     ASSERT_TRUE(app.waitForView("logInButton"));
//     ASSERT_TRUE(app.driver().tap("logInButton"));
//     ASSERT_TRUE(app.waitForRequest("userpool", "POST", "/"));
//
// Each instance has a temporary folder of its own holding the app's data folder ($VANTRA_HOME
// while it lives), the sandbox's data folder with its request record, a copy of the seed whose
// EHR redirect URI names the fixture's loopback listener on 127.0.0.6, and both logs. The app's
// log records are kept (and written to a file); the sandbox's output goes to a file.
//
// When the test has failed by the time the instance ends, a screenshot of the window, both logs,
// the request record and the sandbox's store are kept under $VANTRA_E2E_ARTIFACTS (default: the
// test's build folder, "artifacts/<suite>.<test>/"), and the folder is printed.
//
// One instance per process: the app's shared network session keeps the CA of the first
// sandbox it met, so a second sandbox in the same process is not trusted. ctest runs every
// test in a process of its own; run one test at a time with --gtest_filter by hand.
//
// With $VANTRA_TOUR_DIR set, shot("home") writes "<dir>/NN-home.png", NN one more than the
// pictures already there; without it, shot() does nothing.

#include "Foundation/URL.h"
#include "UIKit/Testing/ScreenDriver.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace VantraCore {
class FHIRServiceManager;
class VantraCoreServices;
} // namespace VantraCore

namespace EndToEnd {

class EndToEndApp {
public:
    // Starts `vantra-sandbox --reset --port 0` with these further arguments ("--token-ttl", "5";
    // "--fail-once", "POST /token=401"...) and points the process at it. Throws
    // std::runtime_error when the sandbox does not start (with its output).
    explicit EndToEndApp(std::vector<std::string> sandboxArguments = {});
    ~EndToEndApp();
    EndToEndApp(const EndToEndApp&) = delete;
    EndToEndApp& operator=(const EndToEndApp&) = delete;

    // What the app's launch does, on the driver's window: a fresh hub with the standard user
    // defaults of the data folder, the calendar's access alert, then the hub's start with this
    // FHIR source (the HAPI one when null).
    void launch(std::shared_ptr<VantraCore::FHIRServiceManager> serviceManager = nullptr);
    // The app ends (window emptied, hub gone) and launches again on the same data folder.
    void relaunch(std::shared_ptr<VantraCore::FHIRServiceManager> serviceManager = nullptr);
    // The hub of the running launch (null before launch()).
    const std::shared_ptr<VantraCore::VantraCoreServices>& hub() const;

    UIKit::ScreenDriver& driver();

    // Runs the main queue, lets the virtual clock follow real time (so a delayed retry fires when
    // it would) and finishes animations, until `condition` holds or `timeout` real seconds pass.
    bool waitUntil(const std::function<bool()>& condition, double timeout = 30);
    // The first visible view with this accessibility identifier (lists repeat identifiers in
    // The frontmost visible view with this accessibility identifier, some of it inside every
    // clipping ancestor (lists repeat identifiers in cells scrolled out of sight), or null.
    std::shared_ptr<UIKit::UIView> findVisible(const std::string& identifier);
    // A visible view with this accessibility identifier exists.
    bool waitForView(const std::string& identifier, double timeout = 30);
    // Waits for a visible view with this identifier and taps it; false when none shows up or the
    // tap does not reach it.
    bool tap(const std::string& identifier, double timeout = 30);
    // The sandbox has recorded at least `count` requests of this peer, method and path.
    bool waitForRequest(const std::string& peer, const std::string& method, const std::string& path,
                        std::size_t count = 1, double timeout = 30);

    // The sandbox ("sandbox.json": peers, CA file, user pool...), by JSON pointer.
    const nlohmann::json& sandboxSettings() const;
    std::string peerBaseURL(const std::string& peer) const; // "https://127.0.0.3:40123/fhir/"
    std::filesystem::path certificateAuthorityFile() const;
    // A seed setting by JSON pointer ("/places/apiKey").
    std::string seedSetting(const std::string& pointer) const;
    // Every request the sandbox answered so far, oldest first: {"peer", "method", "path",
    // "status", "query": [[name, value]...] decoded, "rawQuery": as sent, "body" (data calls)}.
    std::vector<nlohmann::json> requests() const;
    // Those of one peer and method whose path is `path` (all paths when empty).
    std::vector<nlohmann::json> requests(const std::string& peer, const std::string& method,
                                         const std::string& path = "") const;
    // The sandbox's stored state ("state.json": appointments, registered clients...).
    nlohmann::json store() const;
    // What the sandbox process printed so far (stdout and stderr).
    std::string sandboxOutput() const;
    // Every log line the app wrote so far.
    std::string appLog() const;

    // The app's data folder ($VANTRA_HOME) and the fixture's own folder.
    std::filesystem::path appHome() const;
    std::filesystem::path folder() const;
    // "http://127.0.0.6:<port>": the loopback listener the EHR redirects to (the seed copy names
    // it); what it receives goes to the app as a universal link.
    std::string redirectURI() const;

    // A tour picture of the window, when $VANTRA_TOUR_DIR names a folder.
    void shot(const std::string& screen);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace EndToEnd
