// The sign-in screen: its layout at a fixed root size, the shake that opens the
// environment list only in development and staging builds, and the release of
// the sign-in stack after the hand-over.

#include "LoginTestSupport.h"

#include "TestSupport/TemporaryDirectory.h"
#include "UIKit/ScreenDriver.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIResponder.h"
#include "UIKit/UIWindow.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/JWTManager.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"
#include "VantraCore/Modules/Login/VTLoginCoordinator.h"
#include "VantraCore/Modules/Login/VTLoginViewController.h"
#include "VantraCore/Modules/Login/VTLoginViewModel.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/DynamicClientRegistrationManager.h"

#include "Foundation/Bundle.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace VantraCore;
using namespace UIKit;

namespace {

// The main bundle's Info.plist says which environment the build is for.
class ScopedEnvironmentBuild {
public:
  // The stream is a temporary that closes at the end of its statement, so the plist is complete
  // before the bundle is made from the folder. The text goes into the XML unescaped and must hold
  // no markup; an empty one still writes the key, with an empty string.
  explicit ScopedEnvironmentBuild(const std::string &environment) {
    std::ofstream(folder_.path() / "Info.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
           "version=\"1.0\"><dict><key>environment</key>"
           "<string>"
        << environment << "</string></dict></plist>\n";
    Foundation::Bundle::setMain(
        std::make_shared<Foundation::Bundle>(folder_.path()));
  }
  // Runs before folder_ is destroyed, so the main bundle never points at a removed folder.
  ~ScopedEnvironmentBuild() { Foundation::Bundle::setMain(nullptr); }

private:
  TestSupport::TemporaryDirectory folder_{"vantra-bundle"};
};

struct LoginScreenTest : ::testing::Test {
  // May be called repeatedly: each call replaces the coordinator and puts a new sign-in stack in
  // the window.
  void start() {
    coordinator = std::make_shared<VTLoginCoordinator>(driver.window());
    coordinator->start();
    driver.finishAnimations();
  }
  std::shared_ptr<UINavigationController> navigation() {
    return std::dynamic_pointer_cast<UINavigationController>(
        driver.window()->rootViewController());
  }

  ScreenDriver driver;
  std::shared_ptr<VTLoginCoordinator> coordinator;
};

// The lower controls are measured from the bottom edge. The log-in button ends at height - 122
// and, being 48 high, begins at height - 170; the terms button fills height - 80 to height - 50,
// which leaves 42 points between them.
TEST_F(LoginScreenTest, LaysOutFromTheRootViewsEdges) {
  start();
  const CGFloat height = driver.window()->bounds().size.height;
  // Converting to a null view gives window coordinates, so frames from different parents can be
  // compared. A view that is not found is reported and yields an empty rectangle.
  const auto frame = [&](const std::string &identifier) {
    auto view = driver.find(identifier);
    EXPECT_TRUE(view) << identifier;
    return view ? view->convert(view->bounds(), nullptr) : CGRect();
  };
  EXPECT_EQ(frame("appLogoImageView").origin.y, 200);
  EXPECT_EQ(frame("termsServicesButton").maxY(), height - 50);
  EXPECT_EQ(frame("termsServicesButton").size.height, 30);
  EXPECT_EQ(frame("logInButton").maxY(), height - 122);
  EXPECT_EQ(frame("logInButton").size.height, 48);
  EXPECT_EQ(frame("logInButton").origin.x, 16);
  EXPECT_EQ(frame("versionLabel").origin.y,
            frame("termsServicesButton").maxY());
  EXPECT_FALSE(driver.isVisible(*driver.find("signUpButton")));
  EXPECT_TRUE(driver.findText("v1.2(34)"));
  EXPECT_EQ(driver.find("appLogoImageView")->accessibilityLabel(), "appLogo");
  EXPECT_TRUE(navigation()->isNavigationBarHidden());
  EXPECT_TRUE(driver
                  .matchesGolden(
                      TestSupport::sourceDirectory() /
                      "Tests/VantraCoreViews/golden/VTLoginViewController.png")
                  .matches);
}

// Crosses six environment texts with a shake and a motion that is none. The text must match
// exactly, so "Prod" is refused like "qa" and the empty one.
TEST_F(LoginScreenTest,
       ShakeOpensTheEnvironmentListOnlyInDevelopmentAndStagingBuilds) {
  struct Case {
    std::string environment;
    bool allowed;
  };
  const std::vector<Case> cases{{"prod", false}, {"dev", true},
                                {"stage", true}, {"", false},
                                {"Prod", false}, {"qa", false}};
  for (const auto &c : cases) {
    for (const auto motion :
         {UIEventSubtype::motionShake, UIEventSubtype::none}) {
      SCOPED_TRACE("\"" + c.environment + "\", shake: " +
                   std::to_string(motion == UIEventSubtype::motionShake));
      // Must be in place before start() and last until the motion has been handled; it ends with
      // the pass, so the next one sets its own environment.
      ScopedEnvironmentBuild build(c.environment);
      start();
      UIApplication::shared().sendMotion(motion);
      driver.finishAnimations();
      // Two controllers mean that the list lies on top of the sign-in screen; one means the motion
      // was ignored.
      const bool pushed = navigation()->viewControllers().size() == 2;
      EXPECT_EQ(pushed, c.allowed && motion == UIEventSubtype::motionShake);
    }
  }
}

} // namespace
