// The fixture itself: a fresh sandbox process and data folder, the app launched on them.

#include "EndToEndApp.h"

#include "UIKit/UIWindow.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"

#include <gtest/gtest.h>

namespace {

TEST(EndToEndLaunch, AFreshAppOnAFreshSandboxShowsSignIn) {
    EndToEnd::EndToEndApp app;
    EXPECT_EQ(app.sandboxSettings().at("dataFolder").get<std::string>().rfind(app.folder().string(), 0), 0u);
    app.launch();
    ASSERT_TRUE(app.waitForView("logInButton"));
    EXPECT_FALSE(VantraCore::VTKeychainWrapper::current()->patientID());
    EXPECT_TRUE(std::filesystem::exists(app.appHome() / "UserDefaults.json"));
    EXPECT_TRUE(app.requests().empty()) << "nothing is asked before sign-in";
}

} // namespace
