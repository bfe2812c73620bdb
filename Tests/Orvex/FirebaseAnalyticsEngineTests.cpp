/*
 * Runs the Firebase engine against the SDK and reads back the event log file that the SDK writes,
 * comparing parsed records with expected JSON. Registered apps and the log file outlive a single
 * engine, so the fixture deletes the file before each test and the apps after it. Without that, an
 * app left by one test would keep its options and decide the outcome of the next. Engines built on
 * the default configuration name share one app and therefore one log.
 */
#include "FirebaseAnalytics/FIRAnalytics.h"
#include "FirebaseAnalytics/FIRApp.h"
#include "Foundation/Testing/LogCapture.h"
#include "Orvex/Core/CompoundAnalyticsEngine.h"
#include "Orvex/Core/LoggerAnalyticsEngine.h"
#include "Orvex/Firebase/FirebaseAnalyticsEngine.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace OrvexFirebase;
using namespace FirebaseAnalytics;
using nlohmann::json;
using Orvex::AnalyticsEvent;

namespace {

class FirebaseEngine : public ::testing::Test {
protected:
    // remove() just returns false when the file does not exist yet, so the first test needs no
    // special case.
    void SetUp() override { std::filesystem::remove(FIRAnalytics::eventLogFile()); }
    void TearDown() override {
        // These are the two app names the tests use; a name with no app is skipped.
        for (const char* name : {FIRApp::kDefaultAppName, "secondary"})
            if (auto app = FIRApp::appNamed(name))
                app->deleteApp();
    }

    // The event log without timestamps.
    static std::vector<json> recorded() {
        // Each line of the file is one JSON object. If the file is missing, getline fails at once
        // and the result is empty, so "nothing recorded" needs no separate check. A malformed line
        // makes parse throw, which fails the test.
        std::vector<json> lines;
        std::ifstream file(FIRAnalytics::eventLogFile());
        for (std::string line; std::getline(file, line);) {
            auto record = json::parse(line);
            // The time differs on each run and would break the equality checks.
            record.erase("timestamp");
            lines.push_back(record);
        }
        return lines;
    }

    // The two sets carry different app IDs, so a test can tell which one an app was set up with.
    std::shared_ptr<FIROptions> options_ = FIROptions::make("1:1234:ios:abcd", "1234");
    std::shared_ptr<FIROptions> otherOptions_ = FIROptions::make("1:9999:ios:ffff", "9999");
};

// The parameter key is an argument because a mapping can rename it along with the event.
json screenEvent(const char* name, const char* key, const char* screen) {
    return {{"kind", "event"}, {"name", name}, {"parameters", {{key, screen}}}};
}

} // namespace

TEST_F(FirebaseEngine, EventsReachTheSDKLogWithTheirMappedNames) {
    // Braces are needed here: with parentheses the line would declare a function taking a
    // parameter called options_.
    FirebaseAnalyticsEngine defaults{FirebaseAnalyticsConfiguration(options_)};
    FirebaseAnalyticsEngine custom(FirebaseAnalyticsConfiguration(
        options_, {{AnalyticsEvent::screenViewKey, {"screen_view", "screen_name"}}}));
    // Passing {} for the mappings still yields the names screenView and screenName, as the "Care"
    // record shows.
    FirebaseAnalyticsEngine empty(FirebaseAnalyticsConfiguration(options_, {}));

    defaults.track(AnalyticsEvent::screenView("Home"));
    custom.track(AnalyticsEvent::screenView("Home"));
    empty.track(AnalyticsEvent::screenView("Care"));
    defaults.track(AnalyticsEvent::event("booking_started"));
    defaults.track(AnalyticsEvent::event("booked", json{{"slots", 3}}));
    defaults.track(AnalyticsEvent::userProperty("clinic", "North"));

    // All three engines write to one log, so the records appear in the order of the track calls.
    // An event without parameters has no "parameters" key at all, rather than an empty one.
    EXPECT_EQ(recorded(), (std::vector<json>{
                              screenEvent("screenView", "screenName", "Home"),
                              screenEvent("screen_view", "screen_name", "Home"),
                              screenEvent("screenView", "screenName", "Care"),
                              {{"kind", "event"}, {"name", "booking_started"}},
                              {{"kind", "event"}, {"name", "booked"}, {"parameters", {{"slots", 3}}}},
                              {{"kind", "userProperty"}, {"name", "clinic"}, {"value", "North"}},
                          }));
}

TEST_F(FirebaseEngine, ACompoundEngineFeedsFirebaseAndTheLog) {
    Foundation::LogCapture capture;
    Orvex::CompoundAnalyticsEngine compound(
        {std::make_shared<FirebaseAnalyticsEngine>(FirebaseAnalyticsConfiguration(options_)),
         std::make_shared<Orvex::LoggerAnalyticsEngine>()});
    compound.track(AnalyticsEvent::screenView("Home"));
    EXPECT_EQ(recorded(), std::vector<json>{screenEvent("screenView", "screenName", "Home")});
    EXPECT_TRUE(capture.contains("Screen view: Home"));
}

TEST_F(FirebaseEngine, AnAppIsSetUpOnlyOncePerName) {
    FirebaseAnalyticsEngine first{FirebaseAnalyticsConfiguration(options_)};
    // The default app already exists, so these options are ignored: the ID checked below is still
    // the one ending in abcd, not ffff.
    FirebaseAnalyticsEngine second{FirebaseAnalyticsConfiguration(otherOptions_)};
    ASSERT_TRUE(FIRApp::defaultApp());
    EXPECT_EQ(FIRApp::defaultApp()->options().googleAppID, "1:1234:ios:abcd");

    // A named app is set up even though the default app exists.
    FirebaseAnalyticsEngine named(FirebaseAnalyticsConfiguration("secondary", otherOptions_));
    ASSERT_TRUE(FIRApp::appNamed("secondary"));
    EXPECT_EQ(FIRApp::appNamed("secondary")->options().googleAppID, "1:9999:ios:ffff");
    EXPECT_EQ(FIRApp::defaultApp()->options().googleAppID, "1:1234:ios:abcd");

    // Only a configuration is built here, no engine, so no app is touched.
    const FirebaseAnalyticsConfiguration configuration("secondary", otherOptions_);
    EXPECT_EQ(configuration.name(), "secondary");
    // This compares pointers: the configuration must hand back the same options object it was
    // given.
    EXPECT_EQ(configuration.options(), otherOptions_);
    EXPECT_EQ(FirebaseAnalyticsConfiguration::default_().options(), nullptr);
    EXPECT_EQ(FirebaseAnalyticsConfiguration::default_().mappings, FirebaseEventMapping::default_());
}

TEST_F(FirebaseEngine, OptionsTheSDKRefusesAreLoggedNotThrown) {
    // The capture has to exist before the engine, since the message is logged during construction.
    Foundation::LogCapture capture;
    FirebaseAnalyticsEngine engine(FirebaseAnalyticsConfiguration(FIROptions::make("", "")));
    EXPECT_FALSE(FIRApp::defaultApp());
    EXPECT_TRUE(capture.contains("Firebase app not set up"));
    engine.track(AnalyticsEvent::screenView("Home")); // dropped by the SDK
    EXPECT_TRUE(recorded().empty());
}
