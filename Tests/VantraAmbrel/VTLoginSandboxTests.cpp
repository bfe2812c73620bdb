// Sign-in end to end against the sandbox, launched as the app launches: a seed user typed into
// the user pool's built-in screen, and the EHR's page played by the test as the browser, whose
// redirect comes back through the loopback listener; both end on the tab bar.

#include "AppTestSupport/ShellTestSupport.h"

#include "AppDelegate.h"
#include "CoordinatorRegistry.h"
#include "SandboxSettings.h"

#include "CoreLocation/LocationDevice.h"
#include "Foundation/PercentEncoding.h"
#include "Foundation/RunLoop.h"
#include "Foundation/Testing/VirtualClock.h"
#include "HTTPClient/Session.h"
#include "SandboxCore/SandboxServer.h"
#include "TestSupport/ScopedEnvironmentVariable.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "TestSupport/Settle.h"
#include "TestSupport/TemporaryDirectory.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIAlertAction.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/URLOpener.h"
#include "UIKitDesktop/LoopbackRedirectListener.h"
#include "UserPoolSignIn/AWSMobileClient.h"
#include "UserPoolSignIn/SignInViewController.h"
#include "VantraCore/Modules/Login/VTLoginViewController.h"
#include "VantraCore/Modules/TabBar/VTTabBarController.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"
#include "VantraCore/NetworkServices/Helpers/EnvironmentSettings.h"

#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>

using namespace VantraCore;
namespace fs = std::filesystem;

namespace {

// A sandbox on free ports whose EHR sends its redirect to a loopback listener on a free port of
// 127.0.0.6, a fresh hub and keychain, and the app's delegate taking what the listener hands over.
class LoginSandboxTest : public ::testing::Test {
protected:
    LoginSandboxTest() {
        listener = UIKitDesktop::LoopbackRedirectListener::start(
            *Foundation::URL::fromString("http://127.0.0.6:0"),
            [](const Foundation::URL& url) { UIKit::UIApplication::shared().openUniversalLink(url); });
        EXPECT_TRUE(listener);
        const auto seed = data.path() / "seed";
        fs::copy(Sandbox::SandboxOptions::defaultSeedFolder(), seed, fs::copy_options::recursive);
        auto settings = nlohmann::json::parse(std::ifstream(seed / "settings.json"));
        settings["ehr"]["redirectUris"][0] = "http://127.0.0.6:" + std::to_string(listener->port());
        std::ofstream(seed / "settings.json") << settings.dump();

        Sandbox::SandboxOptions options;
        options.dataFolder = data.path() / "sandbox";
        options.seedFolder = seed;
        options.port = 0;
        sandbox = std::make_unique<Sandbox::SandboxServer>(options);
        sandbox->start();
        // The sandbox's settings file goes with this test: $VANTRA_CONFIG, which the install
        // names it in, comes back at the test's end.
        config.emplace("VANTRA_CONFIG", sandbox->environmentFile().string());
        VantraAmbrel::SandboxSettings::load(sandbox->sandboxFile()).install();
        EnvironmentSettings::setShared(std::make_shared<const EnvironmentSettings>(
            EnvironmentSettings::load({sandbox->environmentFile()})));
        VantraAmbrel::registerCoordinatorCreators();
        UIKit::UIApplication::shared().setDelegate(delegate);
    }
    ~LoginSandboxTest() override {
        UIKit::UIApplication::shared().setDelegate(nullptr);
        Foundation::RunLoop::main().drain();
        listener->stop();
        UserPoolSignIn::AWSMobileClient::setShared(nullptr);
        CoreLocation::LocationDevice::setCurrent(nullptr);
        EnvironmentSettings::setShared(nullptr);
    }

    // What the app delegate's launch does, on the driver's window.
    void launch(FHIRServiceType source) {
        hub.hub->start(driver.window(), std::make_shared<FHIRServiceManager>(source));
        ASSERT_TRUE(driver.waitFor([&] { return driver.find("logInButton") != nullptr; }, 20));
        driver.finishAnimations();
    }
    std::shared_ptr<UIKit::UINavigationController> signInStack() {
        return std::dynamic_pointer_cast<UIKit::UINavigationController>(
            driver.window()->rootViewController());
    }
    bool reachesTheTabBar() {
        return driver.waitFor(
            [&] {
                return std::dynamic_pointer_cast<VTTabBarController>(driver.window()->rootViewController()) !=
                       nullptr;
            },
            30);
    }
    void typeInto(const std::string& field, const std::string& text) {
        ASSERT_TRUE(driver.tap(field)) << field;
        ASSERT_TRUE(driver.type(text)) << field;
    }
    // Runs `work` off the main thread while the main queue keeps running.
    template <class F> auto offMain(F work) {
        auto future = std::async(std::launch::async, std::move(work));
        EXPECT_TRUE(driver.waitFor(
            [&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 30));
        return future.get();
    }

    TestSupport::TemporaryDirectory data{"vantra-login-sandbox"};
    CoreTestSupport::ScopedBundle app{CoreTestSupport::ScopedBundle::Role::main,
                                      {{"CFBundleIdentifier", "com.vantra.VantraAmbrel.tests"},
                                       {"CFBundleShortVersionString", "1.2"},
                                       {"CFBundleVersion", "34"},
                                       {"environment", "dev"}}};
    std::unique_ptr<UIKitDesktop::LoopbackRedirectListener> listener;
    std::unique_ptr<Sandbox::SandboxServer> sandbox;
    std::optional<TestSupport::ScopedEnvironmentVariable> config;
    ShellTestSupport::ScopedHub hub;
    std::shared_ptr<VantraAmbrel::AppDelegate> delegate = std::make_shared<VantraAmbrel::AppDelegate>();
    TestSupport::CheckedScreenDriver driver;
};

TEST_F(LoginSandboxTest, ASeedUserTypedIntoTheBuiltInScreenReachesTheTabBar) {
    launch(FHIRServiceType::HAPI);
    std::weak_ptr<UIKit::UINavigationController> weakStack = signInStack();
    std::weak_ptr<UIKit::UIViewController> weakScreen = signInStack()->viewControllers().front();

    // A wrong password keeps the built-in screen open with the pool's message.
    ASSERT_TRUE(driver.tap("logInButton"));
    driver.finishAnimations();
    typeInto("signInUserNameField", "emily.carter");
    typeInto("signInPasswordField", "not-her-password");
    ASSERT_TRUE(driver.tap("signInButton"));
    ASSERT_TRUE(driver.waitFor(
        [&] {
            auto label = std::dynamic_pointer_cast<UIKit::UILabel>(driver.find("signInErrorLabel"));
            return label && !label->text().value_or("").empty();
        },
        20));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<UserPoolSignIn::SignInViewController>(signInStack()->topViewController()));
    EXPECT_FALSE(VTKeychainWrapper::current()->patientID());

    // Cancelling it is a failed sign-in.
    ASSERT_TRUE(driver.tap("signInCancelButton"));
    ASSERT_TRUE(driver.waitFor([&] { return driver.visibleAlert() != nullptr; }, 20));
    EXPECT_EQ(driver.visibleAlert()->message(), "Unable to Login, Please try again");
    ASSERT_TRUE(driver.tapAlertAction(driver.visibleAlert()->actions().front()->title().value_or("")));
    EXPECT_TRUE(std::dynamic_pointer_cast<VTLoginViewController>(signInStack()->topViewController()));

    ASSERT_TRUE(driver.tap("logInButton"));
    driver.finishAnimations();
    typeInto("signInUserNameField", "emily.carter");
    typeInto("signInPasswordField", "Sandbox-Emily-1");
    ASSERT_TRUE(driver.tap("signInButton"));
    ASSERT_TRUE(reachesTheTabBar());
    EXPECT_EQ(VTKeychainWrapper::current()->patientID(), "pat-1001");

    driver.finishAnimations();
    Foundation::RunLoop::main().drain();
    EXPECT_TRUE(weakStack.expired()) << "the sign-in stack is released after the hand-over";
    EXPECT_TRUE(weakScreen.expired());
    EXPECT_FALSE(hub.hub->authRedirectionDelegate());
}

TEST_F(LoginSandboxTest, TheEHRSignInThroughTheBrowserReachesTheTabBar) {
    launch(FHIRServiceType::EPIC);
    ASSERT_TRUE(driver.tap("logInButton"));
    ASSERT_EQ(driver.urlOpener()->opened.size(), 1u);
    const auto authorize = driver.urlOpener()->opened.front();
    ASSERT_EQ(authorize.absoluteString().rfind(epicBaseURL(currentEnvironment()) + "oauth2/authorize?", 0),
              0u);

    // The browser: the consent page, "Allow" for its first patient, then the redirect it is sent.
    HTTPClient::SessionConfiguration configuration;
    configuration.additionalCertificateAuthorityFile = sandbox->certificateAuthorityFile();
    auto browser = HTTPClient::Session::make(configuration);
    const int status = offMain([&] {
        const auto page =
            browser->request(Foundation::URLRequest(authorize))->validate().responseData().toString();
        std::smatch handle, patient;
        EXPECT_TRUE(std::regex_search(page, handle, std::regex("name=\"request\" value=\"([^\"]+)\"")));
        EXPECT_TRUE(
            std::regex_search(page, patient, std::regex("name=\"patient\" value=\"([^\"]+)\" checked")));
        Foundation::URLRequest consent(
            *Foundation::URL::fromString(epicBaseURL(currentEnvironment()) + "oauth2/authorize"));
        consent.setHTTPMethod("POST");
        consent.setValue("application/x-www-form-urlencoded", "Content-Type");
        consent.setHTTPBody(Foundation::Data(std::string_view(
            "request=" + Foundation::percentEncodedComponent(handle[1].str()) +
            "&patient=" + Foundation::percentEncodedComponent(patient[1].str()) + "&decision=allow")));
        auto decided = browser->request(consent);
        try {
            decided->responseData();
        } catch (const std::exception&) { // a redirect without a body
        }
        const auto location =
            decided->response() ? decided->response()->allHeaderFields().value("Location") : std::nullopt;
        EXPECT_TRUE(location);
        auto redirected =
            browser->request(Foundation::URLRequest(*Foundation::URL::fromString(location.value_or(""))));
        redirected->responseData();
        return redirected->response() ? redirected->response()->statusCode() : 0;
    });
    EXPECT_EQ(status, 200) << "the listener's page";

    ASSERT_TRUE(reachesTheTabBar());
    EXPECT_TRUE(VTKeychainWrapper::current()->accessToken());
    EXPECT_TRUE(VTKeychainWrapper::current()->dynamicClientID());
    EXPECT_EQ(VTKeychainWrapper::current()->patientID(), "pat-1001");
    // The home screen's first load ends while the sandbox still answers: its care-team read
    // fails after one retry (this source serves no practitioner roles), delayed on the
    // driver's clock.
    EXPECT_TRUE(driver.waitFor(
        [&] {
            driver.clock().advance(2);
            return TestSupport::settle(0, 0);
        },
        20));
}

} // namespace
