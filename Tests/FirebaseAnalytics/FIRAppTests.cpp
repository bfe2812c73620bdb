/*
 * Checks how options are read from property list files and how apps are registered under names.
 * The work is split in two: FIROptions::make returns null for a file it cannot use but accepts
 * missing keys, and FIRApp::configure then throws an Error for those. Registered apps live in a
 * registry shared by the whole process, so tests that configure one hold an AppsGuard.
 */
#include "FirebaseAnalytics/Error.h"
#include "FirebaseAnalytics/FIRApp.h"
#include "Foundation/Testing/LogCapture.h"
#include "TestSupport/TemporaryDirectory.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace FirebaseAnalytics;

namespace {

// Wraps the body in a complete plist envelope, so a case is broken by its body alone. The
// temporary stream closes at the end of its statement, so the file is fully written before the
// path is returned. An existing file of that name is overwritten.
std::filesystem::path writePlist(const TestSupport::TemporaryDirectory& folder, const std::string& name,
                                 const std::string& body) {
    auto file = folder.path() / name;
    std::ofstream(file) << R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">)" << body
                        << "</plist>\n";
    return file;
}

// Removes the apps a test configured, so every test starts without any.
struct AppsGuard {
    // As a destructor this also runs when an ASSERT leaves the test early. It knows two names; a
    // test that configures another must add it here, or the app stays registered for later tests.
    ~AppsGuard() {
        for (const char* name : {FIRApp::kDefaultAppName, "secondary"})
            if (auto app = FIRApp::appNamed(name))
                app->deleteApp();
    }
};

} // namespace

TEST(FIROptions, ReadsTheKeysOfAnOptionsFile) {
    TestSupport::TemporaryDirectory folder;
    auto file = writePlist(folder, "GoogleService-Info-dev.plist", R"(<dict>
  <key>GOOGLE_APP_ID</key><string>1:1234:ios:abcd</string>
  <key>GCM_SENDER_ID</key><string>1234</string>
  <key>API_KEY</key><string>key-value</string>
  <key>PROJECT_ID</key><string>vantra-dev</string>
  <key>IS_ANALYTICS_ENABLED</key><true/>
</dict>)");
    // The file has no bundle ID and one key whose value is a boolean. The first gives an empty
    // optional, and the second does not stop the text keys from being read.
    auto options = FIROptions::make(file);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->googleAppID, "1:1234:ios:abcd");
    EXPECT_EQ(options->GCMSenderID, "1234");
    EXPECT_EQ(options->apiKey, "key-value");
    EXPECT_EQ(options->projectID, "vantra-dev");
    EXPECT_EQ(options->bundleID, std::nullopt);
}

TEST(FIROptions, UnreadableFilesGiveNoOptions) {
    TestSupport::TemporaryDirectory folder;
    Foundation::LogCapture capture;
    // The rows fail in different ways: bare text instead of a dictionary, an array at the top,
    // tags left open before the closing plist tag, and a number where the app ID must be text.
    const std::pair<const char*, const char*> cases[] = {
        {"not-xml.plist", "GOOGLE_APP_ID = 1"},
        {"array.plist", "<array><string>a</string></array>"},
        {"truncated.plist", "<dict><key>GOOGLE_APP_ID</key><string>1:2"},
        {"wrong-type.plist", "<dict><key>GOOGLE_APP_ID</key><integer>7</integer></dict>"},
    };
    for (const auto& [name, body] : cases)
        EXPECT_EQ(FIROptions::make(writePlist(folder, name, body)), nullptr) << name;
    EXPECT_EQ(FIROptions::make(folder.path() / "missing.plist"), nullptr);
    // A key of the wrong type is an error at reading time, unlike an absent key, which passes here
    // and is refused by configure.
    EXPECT_TRUE(capture.contains("has a GOOGLE_APP_ID that is not text"));
}

TEST(FIRApp, ConfiguringNeedsTheRequiredKeys) {
    AppsGuard guard;
    TestSupport::TemporaryDirectory folder;
    // The last row lacks both keys and expects the message about GOOGLE_APP_ID, which fixes the
    // order of the checks.
    const std::pair<const char*, const char*> cases[] = {
        {"<dict><key>GCM_SENDER_ID</key><string>1234</string></dict>", "no GOOGLE_APP_ID"},
        {"<dict><key>GOOGLE_APP_ID</key><string>1:1234:ios:abcd</string></dict>", "no GCM_SENDER_ID"},
        {"<dict/>", "no GOOGLE_APP_ID"},
    };
    for (const auto& [body, message] : cases) {
        auto options = FIROptions::make(writePlist(folder, "GoogleService-Info.plist", body));
        ASSERT_TRUE(options);
        try {
            FIRApp::configure(options);
            // Reached when configure does not throw. ADD_FAILURE records the failure and the loop
            // goes on to the next row.
            ADD_FAILURE() << body;
        } catch (const Error& error) {
            EXPECT_EQ(error.kind(), Error::Kind::invalidOptions);
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
        // A refused configuration must leave nothing registered, or the next round would fail with
        // appAlreadyConfigured instead of invalidOptions.
        EXPECT_EQ(FIRApp::defaultApp(), nullptr);
    }
}

TEST(FIRApp, EachNameIsConfiguredOnce) {
    AppsGuard guard;
    EXPECT_EQ(FIRApp::defaultApp(), nullptr);
    auto first = FIROptions::make("1:1:ios:a", "1");
    FIRApp::configure(first);
    ASSERT_TRUE(FIRApp::defaultApp());
    EXPECT_TRUE(FIRApp::defaultApp()->isDefaultApp());
    // Addresses are compared, not contents: the app must hand out the very object it was
    // configured with.
    EXPECT_EQ(&FIRApp::defaultApp()->options(), first.get());

    try {
        FIRApp::configure(FIROptions::make("2:2:ios:b", "2"));
        ADD_FAILURE();
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), Error::Kind::appAlreadyConfigured);
    }
    // The failed second call must leave the first app's options in place, not replace them before
    // throwing.
    EXPECT_EQ(FIRApp::defaultApp()->options().googleAppID, "1:1:ios:a");

    // A named app is separate from the default one.
    EXPECT_EQ(FIRApp::appNamed("secondary"), nullptr);
    FIRApp::configure("secondary", FIROptions::make("3:3:ios:c", "3"));
    EXPECT_EQ(FIRApp::appNamed("secondary")->options().googleAppID, "3:3:ios:c");
    // The options are valid, so the name is the reason for the refusal: one contains a space, the
    // other is empty.
    EXPECT_THROW(FIRApp::configure("bad name", first), Error);
    EXPECT_THROW(FIRApp::configure("", first), Error);

    // Deleting the default app frees its slot at once; "secondary" is still registered and is left
    // to the guard.
    FIRApp::defaultApp()->deleteApp();
    EXPECT_EQ(FIRApp::defaultApp(), nullptr);
}
