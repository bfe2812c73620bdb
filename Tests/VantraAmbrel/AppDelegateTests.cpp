/*
 * Launches the app's delegate in this process against a local sandbox server and follows it from
 * the sign-in root to the tab bar, then sends a redirect through a loopback listener to the hub's
 * redirection delegate. The first launch signs in and stores a patient id, and the second, built
 * once the first is torn down, starts from that stored state. Waiting is done by turning the main
 * run loop until a condition holds. A second test calls the delegate directly to see which user
 * activities it passes on.
 */
#include "AppTestSupport/ShellTestSupport.h"
#include "TestSupport/ScopedEnvironmentVariable.h"
#include "TestSupport/ScreenLeakCheck.h"

#include "AppDelegate.h"
#include "CoordinatorRegistry.h"
#include "SandboxSettings.h"

#include "CoreLocation/LocationDevice.h"
#include "Foundation/RunLoop.h"
#include "Foundation/URLRequest.h"
#include "HTTPClient/Request.h"
#include "HTTPClient/Session.h"
#include "SandboxCore/SandboxServer.h"
#include "TestSupport/TemporaryDirectory.h"
#include "UIKit/NSUserActivity.h"
#include "UIKit/UIApplication.h"
#include "UIKitDesktop/LoopbackRedirectListener.h"
#include "UserPoolSignIn/AWSMobileClient.h"
#include "VantraCore/Modules/TabBar/VTTabBarController.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>

using namespace VantraCore;
using namespace ShellTestSupport;

namespace {

// Keeps the redirects as strings in arrival order. Writing and counting take the same mutex, so a
// test can poll count() while a URL is being delivered.
struct RecordingRedirectReceiver : LoginAuthorizationDelegate {
    void authorizationCodeRecieved(const Foundation::URL& url) override {
        std::lock_guard lock(mutex);
        urls.push_back(url.absoluteString());
    }
    std::size_t count() {
        std::lock_guard lock(mutex);
        return urls.size();
    }
    std::mutex mutex;
    std::vector<std::string> urls;
};

// One launch of the app in this process: its own hub, the app's delegate and window, and the
// platform clients pointed at the sandbox as the program's start does it.
class Launch {
public:
    // The hub override is in place before the delegate exists, and the clients and creators before
    // finishLaunching(), so the launch finds them all. The result is checked with EXPECT because
    // GoogleTest's ASSERT macros return from the function, which a constructor does not allow.
    Launch(const VantraAmbrel::SandboxSettings& settings, const VTCoordinatorCreators::RootCreator& login)
        : hub_(VantraCoreServices::make()), override_(hub_) {
        settings.install();
        VantraAmbrel::registerCoordinatorCreators();
        // Set after the registration, so the caller's login creator is the one in the table when
        // the launch makes its root.
        VTCoordinatorCreators::shared().login = login;
        delegate_ = std::make_shared<VantraAmbrel::AppDelegate>();
        UIKit::UIApplication::shared().setDelegate(delegate_);
        EXPECT_TRUE(UIKit::UIApplication::shared().finishLaunching());
    }
    // The launch's window and screens must be freed with the delegate and the hub.
    ~Launch() {
        // The window is reached through the delegate, so it is put under watch before the reset.
        // The drain then runs work still queued on the main loop, which could otherwise keep
        // screens alive when leaks_ checks.
        TestSupport::watchScreens(leaks_, window());
        UIKit::UIApplication::shared().reset();
        Foundation::RunLoop::main().drain();
    }
    std::shared_ptr<UIKit::UIWindow> window() const { return delegate_->window(); }
    bool waitForRoot() {
        return Foundation::RunLoop::main().runUntil(
            [this] { return window()->rootViewController() != nullptr; }, 20);
    }
    VantraCoreServices& hub() { return *hub_; }

private:
    TestSupport::LeakCheck leaks_; // first: checks once the members below are gone
    std::shared_ptr<VantraCoreServices> hub_;
    VantraCoreServices::ScopedOverride override_;
    std::shared_ptr<VantraAmbrel::AppDelegate> delegate_;
};

// Takes the future by value, so a named one must be moved in. The zero wait only polls, leaving
// the main loop free to run callbacks that fulfil the promise. A deferred future would never
// report ready here. get() also rethrows an exception stored by the task.
template <class T> T await(std::future<T> future) {
    EXPECT_TRUE(Foundation::RunLoop::main().runUntil(
        [&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 20));
    return future.get();
}

} // namespace

TEST(AppDelegateTest, LaunchesToSignInThenToTheTabBarOnceSignedInAndTakesRedirects) {
    TestSupport::TemporaryDirectory sandboxData("vantra-sandbox");
    Sandbox::SandboxOptions options;
    options.dataFolder = sandboxData.path();
    options.seedFolder = Sandbox::SandboxOptions::defaultSeedFolder();
    // Port 0 asks for a free port, so the settings can be loaded only after start(), from the file
    // the running sandbox names.
    options.port = 0;
    Sandbox::SandboxServer sandbox(options);
    sandbox.start();
    const auto settings = VantraAmbrel::SandboxSettings::load(sandbox.sandboxFile());
    // The launches name the sandbox's settings file in $VANTRA_CONFIG, which comes back at the end.
    TestSupport::ScopedEnvironmentVariable config("VANTRA_CONFIG", settings.environmentsFile.string());
    CoreTestSupport::ScopedBundle app(CoreTestSupport::ScopedBundle::Role::main,
                                      {{"CFBundleIdentifier", "com.vantra.VantraAmbrel.tests"},
                                       {"CFBundleShortVersionString", "1.2"},
                                       {"CFBundleVersion", "34"},
                                       {"environment", "dev"}});
    RecordingCreators recorder;
    ScopedCreators creators(recorder.table());
    // Taken while the table still holds the recorder's creators, because each Launch registers the
    // app's own creators over that table and then puts this one back.
    const auto login = VTCoordinatorCreators::shared().login;

    {
        Launch first(settings, login);
        ASSERT_TRUE(first.waitForRoot());
        EXPECT_EQ(rootName(*first.window()), "login");
        // Exactly one entry: the launch asked the recorder for the login root and for nothing
        // else.
        EXPECT_EQ(recorder.made, std::vector<std::string>{"login"});
        EXPECT_EQ(first.hub().fhirServiceManager()->preferredServiceType(), FHIRServiceType::HAPI);

        // What the sign-in screen does: the user pool's sign-in, then the patient id kept.
        std::promise<bool> signedIn;
        UserPoolSignIn::AWSMobileClient::shared()->signIn(
            "emily.carter", "Sandbox-Emily-1",
            [&](auto state, auto) { signedIn.set_value(state == UserPoolSignIn::UserState::signedIn); });
        ASSERT_TRUE(await(signedIn.get_future()));
        std::promise<std::string> patientID;
        UserPoolSignIn::AWSMobileClient::shared()->getUserAttributes([&](auto attributes, auto) {
            // A failed read still fulfils the promise, with an empty id, so the wait ends and the
            // later comparison with "pat-1001" fails instead.
            patientID.set_value(attributes ? attributes->at("custom:patientId") : "");
        });
        ASSERT_TRUE(VTKeychainWrapper::current()->setPatientID(await(patientID.get_future())));
    }

    // No sign-in happens in this launch. It relies on the signed-in user and the patient id left
    // by the block above, so that block has to finish first.
    Launch second(settings, login);
    ASSERT_TRUE(second.waitForRoot());
    auto tabs = std::dynamic_pointer_cast<VTTabBarController>(second.window()->rootViewController());
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->viewControllers().size(), 5u);
    EXPECT_EQ(VTKeychainWrapper::current()->patientID(), "pat-1001");

    auto receiver = std::make_shared<RecordingRedirectReceiver>();
    second.hub().setAuthRedirectionDelegate(receiver);
    // The URL's port 0 lets the listener pick a free one. The request and the expected string are
    // therefore both built from redirectURI(), not from this literal.
    auto listener = UIKitDesktop::LoopbackRedirectListener::start(
        *Foundation::URL::fromString("http://127.0.0.1:0/callback"),
        [](const Foundation::URL& url) { UIKit::UIApplication::shared().openUniversalLink(url); });
    ASSERT_TRUE(listener);
    // The request blocks until it is answered, so it runs on its own thread while the main loop
    // keeps turning. The explicit async policy matters because await() cannot finish on a deferred
    // task.
    auto redirect = std::async(std::launch::async, [&] {
        auto url = Foundation::URL::fromString(listener->redirectURI() + "?code=abc123&state=s1");
        return HTTPClient::Session::make()->request(Foundation::URLRequest(*url))->validate().responseData();
    });
    await(std::move(redirect));
    // The answer to the request does not show that the hub has passed the URL on, so the delivery
    // is waited for separately.
    ASSERT_TRUE(Foundation::RunLoop::main().runUntil([&] { return receiver->count() == 1; }, 20));
    EXPECT_EQ(receiver->urls[0], listener->redirectURI() + "?code=abc123&state=s1");

    // Both are process-wide and were set up for this sandbox, so they are cleared before later
    // tests can pick them up.
    UserPoolSignIn::AWSMobileClient::setShared(nullptr);
    CoreLocation::LocationDevice::setCurrent(nullptr);
}

TEST(AppDelegateTest, OnlyBrowsingActivitiesWithAPageReachTheHub) {
    ScopedHub hub;
    auto receiver = std::make_shared<RecordingRedirectReceiver>();
    hub.hub->setAuthRedirectionDelegate(receiver);
    VantraAmbrel::AppDelegate delegate;
    auto& application = UIKit::UIApplication::shared();
    UIKit::NSUserActivity other("com.vantra.handoff");
    // The activities differ in one condition each: this one has a page but another type, noPage
    // has the type but no page, and redirect has both. The codes 1 and 2 tell which page arrived.
    other.setWebpageURL(Foundation::URL::fromString("http://127.0.0.6:9443/?code=1"));
    UIKit::NSUserActivity noPage(UIKit::NSUserActivityTypeBrowsingWeb);
    UIKit::NSUserActivity redirect(UIKit::NSUserActivityTypeBrowsingWeb);
    redirect.setWebpageURL(Foundation::URL::fromString("http://127.0.0.6:9443/?code=2"));

    EXPECT_FALSE(delegate.continueUserActivity(application, other));
    EXPECT_FALSE(delegate.continueUserActivity(application, noPage));
    EXPECT_TRUE(delegate.continueUserActivity(application, redirect));
    ASSERT_TRUE(Foundation::RunLoop::main().runUntil([&] { return receiver->count() == 1; }, 20));
    // Comparing the whole list also shows that code=1 was not delivered along with code=2.
    EXPECT_EQ(receiver->urls, std::vector<std::string>{"http://127.0.0.6:9443/?code=2"});
}
