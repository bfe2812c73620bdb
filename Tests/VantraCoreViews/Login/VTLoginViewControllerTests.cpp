// The sign-in screen: its layout at a fixed root size, the shake that opens the environment list
// only in development and staging builds, the patient list kept out of production, and the EHR
// page opened through the application.

#include "AppTestSupport/ShellTestSupport.h"
#include "AppTestSupport/TextContrast.h"

#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIWindow.h"
#include "UIKit/URLOpener.h"
#include "VantraCore/Modules/Login/VTLoginCoordinator.h"
#include "VantraCore/Modules/Login/VTLoginViewController.h"
#include "VantraCore/Modules/Patients/VTPatientListViewController.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using namespace UIKit;
using CoreTestSupport::ScopedBundle;

namespace {

// The main bundle's Info.plist: the build's environment and version.
ScopedBundle build(const std::string& environment) {
    // The two version strings are joined in the label the tests look for: 1.2 and 34 become
    // "v1.2(34)". Changing either one here means changing those expectations as well.
    return ScopedBundle(
        ScopedBundle::Role::main,
        {{"environment", environment}, {"CFBundleShortVersionString", "1.2"}, {"CFBundleVersion", "34"}});
}

// Member order matters, as destruction runs backwards: the coordinator goes first, then the driver
// with its window, then the installed creators, and only after them the recorder and the hub they
// were set up on.
struct LoginScreenTest : ::testing::Test {
    explicit LoginScreenTest(FHIRServiceType source = FHIRServiceType::HAPI) : hub(source) {
        // Only the environment list's entry is replaced. Opening that page then leaves the name
        // "environmentList" in recorder.made, which is how the shake test knows what was pushed.
        auto table = recorder.table();
        table.environmentList = recorder.tab("environmentList");
        creators.emplace(std::move(table));
    }
    // Each call puts a new coordinator, and so a new root, on the same window. Tests that loop
    // over environments rely on this to begin every pass with the sign-in screen alone on the
    // stack.
    void start() {
        coordinator = std::make_shared<VTLoginCoordinator>(driver.window());
        coordinator->start();
        driver.finishAnimations();
    }
    // The root is looked up on every call, so the result follows the latest start(). Before the
    // first start() the window has no root and this gives null.
    std::shared_ptr<UINavigationController> navigation() {
        return std::dynamic_pointer_cast<UINavigationController>(driver.window()->rootViewController());
    }

    ShellTestSupport::ScopedHub hub;
    ShellTestSupport::RecordingCreators recorder;
    // Optional because the table has to be altered in the constructor's body before the creators
    // can be built from it.
    std::optional<ShellTestSupport::ScopedCreators> creators;
    TestSupport::CheckedScreenDriver driver;
    std::shared_ptr<VTLoginCoordinator> coordinator;
};

TEST_F(LoginScreenTest, LaysOutFromTheRootViewsEdges) {
    auto bundle = build("dev");
    start();
    const CGFloat height = driver.window()->bounds().size.height;
    // Converting to a null view gives window coordinates, so frames of views with different
    // parents can be compared. An identifier that isn't found fails the test and yields an empty
    // rectangle instead of a null dereference.
    const auto frame = [&](const std::string& identifier) {
        auto view = driver.find(identifier);
        EXPECT_TRUE(view) << identifier;
        return view ? view->convert(view->bounds(), nullptr) : CGRect();
    };
    EXPECT_EQ(frame("appLogoImageView").origin.y, 200);
    // Bottom edges are measured up from the window's height. The terms button is 30 high and ends
    // 50 above the bottom, so its top is at height - 80; the log-in button ends at height - 122,
    // leaving a gap of 42 between them.
    EXPECT_EQ(frame("termsServicesButton").maxY(), height - 50);
    EXPECT_EQ(frame("termsServicesButton").size.height, 30);
    EXPECT_EQ(frame("logInButton").maxY(), height - 122);
    EXPECT_EQ(frame("logInButton").size.height, 48);
    EXPECT_EQ(frame("logInButton").origin.x, 16);
    EXPECT_EQ(frame("versionLabel").origin.y, frame("termsServicesButton").maxY());
    // The button has to be in the tree for this line to work, since the result of find is
    // dereferenced; what is checked is that it can't be seen.
    EXPECT_FALSE(driver.isVisible(*driver.find("signUpButton")));
    EXPECT_TRUE(driver.findText("v1.2(34)"));
    EXPECT_EQ(driver.find("appLogoImageView")->accessibilityLabel(), "appLogo");
    EXPECT_TRUE(navigation()->isNavigationBarHidden());
    // The hub holds the delegate under another type, so it is cast to a view controller before the
    // two pointers are compared: the screen on top must be the very object that gets the redirect.
    EXPECT_EQ(std::dynamic_pointer_cast<UIViewController>(hub.hub->authRedirectionDelegate()),
              navigation()->topViewController())
        << "the redirect's receiver";
    EXPECT_TRUE(driver
                    .matchesGolden(TestSupport::sourceDirectory() /
                                   "Tests/VantraCoreViews/golden/VTLoginViewController.png")
                    .matches);
}

TEST_F(LoginScreenTest, EveryTextReadsAgainstTheColourItIsDrawnOn) {
    auto bundle = build("dev");
    start();
    // Guards the next check, which would also pass on a window that had drawn no text at all.
    ASSERT_TRUE(driver.findText("v1.2(34)"));
    EXPECT_EQ(TextContrast::failures(*driver.window()), std::vector<std::string>{});
}

// The coordinator holds its window weakly: once its owner lets the window go, the window, the
// coordinator and the sign-in screen are freed without anyone clearing the root first.
TEST_F(LoginScreenTest, LettingGoOfTheWindowFreesTheSignInStack) {
    auto bundle = build("dev");
    // A window of the test's own is needed here, because the driver keeps its window alive for as
    // long as the fixture lives.
    auto window = make<UIWindow>();
    auto login = std::make_shared<VTLoginCoordinator>(window);
    login->start();
    // Without a root the weak pointer taken below would be empty, and an empty weak pointer
    // reports itself expired, so the last check would prove nothing.
    ASSERT_TRUE(window->rootViewController());
    const std::weak_ptr<UIWindow> weakWindow = window;
    const std::weak_ptr<VTLoginCoordinator> weakCoordinator = login;
    const std::weak_ptr<UIViewController> weakRoot = window->rootViewController();
    login.reset();
    window.reset();
    // Gives work that is still queued on the run loop a chance to finish and drop its references
    // before the pointers are checked.
    driver.runLoop();
    EXPECT_TRUE(weakWindow.expired());
    EXPECT_TRUE(weakCoordinator.expired());
    EXPECT_TRUE(weakRoot.expired());
}

TEST_F(LoginScreenTest, ShakeOpensTheEnvironmentListOnlyInDevelopmentAndStagingBuilds) {
    struct Case {
        std::string environment;
        bool allowed;
    };
    // The name must match exactly: "Prod", "qa" and the empty string are all refused, so an
    // unknown environment counts as not allowed. With two motions for each of the six names, only
    // 2 of the 12 passes push.
    const std::vector<Case> cases{{"prod", false}, {"dev", true},   {"stage", true},
                                  {"", false},     {"Prod", false}, {"qa", false}};
    for (const auto& c : cases) {
        for (const auto motion : {UIEventSubtype::motionShake, UIEventSubtype::none}) {
            SCOPED_TRACE("\"" + c.environment +
                         "\", shake: " + std::to_string(motion == UIEventSubtype::motionShake));
            auto bundle = build(c.environment);
            start();
            UIApplication::shared().sendMotion(motion);
            driver.finishAnimations();
            // The sign-in screen is the first entry, so a size of 2 means exactly one page was
            // pushed.
            const bool pushed = navigation()->viewControllers().size() == 2;
            EXPECT_EQ(pushed, c.allowed && motion == UIEventSubtype::motionShake);
            EXPECT_EQ(!recorder.made.empty() && recorder.made.back() == "environmentList", pushed);
            // The recorder lives through the whole loop. A name left over from the "dev" pass
            // would otherwise be taken for a push in the next one.
            recorder.made.clear();
        }
    }
}

TEST_F(LoginScreenTest, ThePatientListIsNeverOfferedInProduction) {
    // Before start() there is no stack to push on.
    coordinator = std::make_shared<VTLoginCoordinator>(driver.window());
    // Both calls must return quietly without a navigation stack, and neither may create a root for
    // the window.
    coordinator->navigateToPatientList();
    coordinator->navigateToEnvironmentListPage();
    EXPECT_FALSE(driver.window()->rootViewController());

    for (const std::string environment : {"prod", "", "dev"}) {
        SCOPED_TRACE(environment);
        auto bundle = build(environment);
        start();
        coordinator->navigateToPatientList();
        driver.finishAnimations();
        // The cast is null when the sign-in screen is still on top, which is the expected result
        // for "prod" and for the empty name.
        const bool shown = std::dynamic_pointer_cast<VTPatientListViewController>(
                               navigation()->topViewController()) != nullptr;
        EXPECT_EQ(shown, environment == "dev");
    }
}

// With the EPIC source the log-in button leads to the authorisation page, which the inherited HAPI
// default would not exercise.
struct EHRLoginScreenTest : LoginScreenTest {
    EHRLoginScreenTest() : LoginScreenTest(FHIRServiceType::EPIC) {}
};

TEST_F(EHRLoginScreenTest, LogInOpensTheAuthorisationPageThroughTheApplication) {
    auto bundle = build("dev");
    start();
    ASSERT_TRUE(driver.tap("logInButton"));
    // The second tap shows that a pending attempt doesn't block the button, and it supplies the
    // second address compared below.
    ASSERT_TRUE(driver.tap("logInButton"));
    const auto& opened = driver.urlOpener()->opened;
    ASSERT_EQ(opened.size(), 2u);
    // rfind with position 0 can match only at the start, so a result of 0 means the address begins
    // with this prefix.
    EXPECT_EQ(opened[0].absoluteString().rfind(epicBaseURL(currentEnvironment()) + "oauth2/authorize?", 0),
              0u);
    EXPECT_NE(opened[0].absoluteString().find("&state="), std::string::npos);
    EXPECT_NE(opened[0].absoluteString(), opened[1].absoluteString()) << "each tap is a new attempt";
    EXPECT_EQ(navigation()->viewControllers().size(), 1u) << "the sign-in screen stays";
}

} // namespace
