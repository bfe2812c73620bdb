/*
 * Exercises the path from a FIRAnalytics call through validation to a line in the event log, then
 * reads that file back and checks the debug log beside it. The fixture gives each test an absent
 * log file, a freshly configured default app and a virtual clock, so timestamps can be compared
 * exactly. Refused calls are judged from two sides: the logged reason and the absence of a line in
 * the file. The app registry and logger settings outlive a single test, which is why TearDown has
 * to undo what SetUp did.
 */
#include "FirebaseAnalytics/FIRAnalytics.h"
#include "FirebaseAnalytics/FIRApp.h"
#include "Foundation/Testing/LogCapture.h"
#include "Foundation/Testing/VirtualClock.h"
#include "OSLog/Logger.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace FirebaseAnalytics;
using nlohmann::json;

namespace {

class FIRAnalyticsTest : public ::testing::Test {
protected:
    // The old log goes first, because events are appended across calls and leftovers would upset
    // the line counts. Debug level is needed for the messages the tests search for, and private
    // values stay masked so that the masking can be checked.
    void SetUp() override {
        std::filesystem::remove(FIRAnalytics::eventLogFile());
        FIRApp::configure(FIROptions::make("1:1234:ios:abcd", "1234"));
        OSLog::Logger::setMinimumLevel(OSLog::OSLogType::debug);
        OSLog::Logger::setRevealsPrivateData(false);
    }
    void TearDown() override {
        // A test may already have deleted the app, hence the check. An app left in place would
        // make configure throw in the next SetUp, since a name can be configured once.
        if (auto app = FIRApp::defaultApp())
            app->deleteApp();
        OSLog::Logger::setMinimumLevel(level_);
    }

    // Parses the log one line at a time. A file that does not exist fails to open, the loop never
    // runs and the result is empty, which is how tests see that nothing was recorded. A malformed
    // line makes json::parse throw and fails the test.
    static std::vector<json> recorded() {
        std::vector<json> lines;
        std::ifstream file(FIRAnalytics::eventLogFile());
        for (std::string line; std::getline(file, line);)
            lines.push_back(json::parse(line));
        return lines;
    }

    // Members are initialised before SetUp runs, so the clock is replaced before an event can be
    // stamped, and level_ holds the level from before SetUp lowered it.
    Foundation::ScopedClockOverride clock_{std::make_shared<Foundation::VirtualClock>()};
    OSLog::OSLogType level_ = OSLog::Logger::minimumLevel();
};

} // namespace

TEST_F(FIRAnalyticsTest, RecordsEventsPropertiesAndUserIDAsJSONLines) {
    Foundation::LogCapture capture;
    FIRAnalytics::logEvent("screenView", json{{"screenName", "Home"}});
    FIRAnalytics::logEvent("booking_started");
    // A boolean is accepted as a value, although the refusal message speaks of text and numbers.
    FIRAnalytics::logEvent("booked", json{{"slots", 3}, {"price", 12.5}, {"virtual", true}});
    FIRAnalytics::setUserProperty("North", "clinic");
    FIRAnalytics::setUserProperty(std::nullopt, "clinic");
    FIRAnalytics::setUserID("patient-42");

    auto lines = recorded();
    // Six calls give six lines in call order. ASSERT stops here on a mismatch, before the indexing
    // below could run past the end.
    ASSERT_EQ(lines.size(), 6u);
    // The whole object is compared, so an extra key would fail too. The timestamp is the virtual
    // clock's start, 2026-12-15 18:30 UTC, and does not move between calls.
    EXPECT_EQ(lines[0], (json{{"timestamp", 1797359400.0},
                              {"kind", "event"},
                              {"name", "screenView"},
                              {"parameters", {{"screenName", "Home"}}}}));
    // Without parameters the key is left out rather than written as null or an empty object.
    EXPECT_FALSE(lines[1].contains("parameters"));
    EXPECT_EQ(lines[2]["parameters"], (json{{"slots", 3}, {"price", 12.5}, {"virtual", true}}));
    EXPECT_EQ(
        lines[3],
        (json{
            {"timestamp", 1797359400.0}, {"kind", "userProperty"}, {"name", "clinic"}, {"value", "North"}}));
    EXPECT_TRUE(lines[4]["value"].is_null());
    EXPECT_EQ(lines[5]["value"], "patient-42");
    // The mask keeps the nine read, write and execute bits, and the comparison demands exactly
    // 0600: the owner reads and writes, group and others get nothing.
    EXPECT_EQ(std::filesystem::status(FIRAnalytics::eventLogFile()).permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // The debug log names events; values stay private.
    EXPECT_TRUE(capture.contains("Logging event: screenView, params: <private>"));
    EXPECT_TRUE(capture.contains("Logging event: booking_started"));
    EXPECT_TRUE(capture.contains("Setting user property: clinic = <private>"));
    EXPECT_FALSE(capture.contains("patient-42"));
    EXPECT_FALSE(capture.contains("North"));
}

TEST_F(FIRAnalyticsTest, RefusesWhatTheSDKRefusesAndSaysWhy) {
    // The inputs sit one step over a limit: 101 characters against 100, and p0 to p25 make 26
    // parameters against 25.
    const std::string longText(101, 'x');
    json tooMany = json::object();
    for (int i = 0; i < 26; ++i)
        tooMany["p" + std::to_string(i)] = i;
    struct Case {
        std::string name;
        std::optional<json> parameters;
        const char* reason;
    };
    // Rows about parameters use the valid name "ok", so that the name check passes and the
    // parameter check has to do the refusing.
    const Case events[] = {
        {"", std::nullopt, "Event name must not be empty"},
        {std::string(41, 'a'), std::nullopt, "is longer than 40 characters"},
        {"1st_visit", std::nullopt, "must start with a letter"},
        {"_hidden", std::nullopt, "must start with a letter"},
        {"book-now", std::nullopt, "may only contain letters, digits and underscores"},
        {"firebase_thing", std::nullopt, "uses the reserved prefix \"firebase_\""},
        {"google_thing", std::nullopt, "uses the reserved prefix \"google_\""},
        {"ga_thing", std::nullopt, "uses the reserved prefix \"ga_\""},
        {"first_open", std::nullopt, "Event name \"first_open\" is reserved"},
        {"ok", json::array({1}), "Event parameters must be a dictionary"},
        {"ok", tooMany, "Event has 26 parameters; at most 25 are allowed"},
        {"ok", json{{"2x", 1}}, "Parameter name \"2x\" must start with a letter"},
        {"ok", json{{"ga_x", 1}}, "reserved prefix"},
        {"ok", json{{"note", longText}}, "Value of parameter \"note\" is longer than 100 characters"},
        {"ok", json{{"list", json::array({1, 2})}}, "is neither text nor a number"},
        {"ok", json{{"missing", nullptr}}, "is neither text nor a number"},
    };
    for (const auto& event : events) {
        // A new capture per row keeps a reason logged for an earlier row from satisfying this one.
        Foundation::LogCapture capture;
        FIRAnalytics::logEvent(event.name, event.parameters);
        EXPECT_TRUE(capture.contains(event.reason))
            << event.name << ": " << ::testing::PrintToString(capture.messages());
        EXPECT_TRUE(capture.contains("the call was not recorded")) << event.name;
    }

    // Pairs hold the name first, while setUserProperty takes the value first. Lengths 25 and 37
    // are one above the 24 and 36 accepted at the end of the test.
    const std::pair<std::string, std::optional<std::string>> properties[] = {
        {std::string(25, 'a'), "v"},      {"user_id", "v"}, {"firebase_x", "v"},
        {"clinic", std::string(37, 'v')}, {"9lives", "v"},
    };
    for (const auto& [name, value] : properties)
        FIRAnalytics::setUserProperty(value, name);
    FIRAnalytics::setUserID(std::string(257, 'u'));
    // One check covers the refused events, properties and user ID together, as the file has not
    // been touched since SetUp removed it.
    EXPECT_TRUE(recorded().empty());

    // The limits themselves are accepted; values are counted in characters, not bytes.
    std::string fullValue;
    // In UTF-8 each é takes two bytes, so the value is 100 characters but 200 bytes; a limit
    // counted in bytes would refuse it.
    for (int i = 0; i < 100; ++i)
        fullValue += "é";
    json fullParameters = json::object();
    for (int i = 0; i < 25; ++i)
        fullParameters["p" + std::to_string(i)] = fullValue;
    FIRAnalytics::logEvent(std::string(40, 'a'), fullParameters);
    FIRAnalytics::setUserProperty(std::string(36, 'v'), std::string(24, 'a'));
    EXPECT_EQ(recorded().size(), 2u);
}

TEST_F(FIRAnalyticsTest, DropsCallsBeforeTheDefaultAppIsConfigured) {
    // Undoes the configuration made in SetUp, leaving the state of a program that logs too early.
    // The event is dropped, not queued.
    FIRApp::defaultApp()->deleteApp();
    Foundation::LogCapture capture;
    FIRAnalytics::logEvent("screenView", json{{"screenName", "Home"}});
    EXPECT_TRUE(capture.contains("The default FIRApp is not configured yet; event screenView was dropped."));
    EXPECT_TRUE(recorded().empty());
}

TEST_F(FIRAnalyticsTest, ReportsALogThatCannotBeWritten) {
    // A directory at the log's path makes opening it for writing fail. SetUp has cleared the path,
    // and create_directory makes just the last level, so the parent folder must exist.
    std::filesystem::create_directory(FIRAnalytics::eventLogFile());
    Foundation::LogCapture capture;
    FIRAnalytics::logEvent("screenView");
    EXPECT_TRUE(capture.contains("Could not record analytics: cannot open"));
    std::filesystem::remove(FIRAnalytics::eventLogFile());
}
