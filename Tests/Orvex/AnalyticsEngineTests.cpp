/*
 * Checks how analytics events turn into log text and how a compound engine passes them on. The
 * tests create events, hand them to an engine and compare whole message lists from a LogCapture,
 * so a missing, extra or reordered line fails. The minimum log level is shared by the process, so
 * the fixture lowers it to debug before each test and restores it afterwards. The death test
 * stands outside the fixture, as it only constructs engines.
 */
#include "Foundation/Testing/LogCapture.h"
#include "OSLog/Logger.h"
#include "Orvex/Core/CompoundAnalyticsEngine.h"
#include "Orvex/Core/ConsoleAnalyticsEngine.h"
#include "Orvex/Core/LoggerAnalyticsEngine.h"

#include <gtest/gtest.h>

using namespace Orvex;
using nlohmann::json;

namespace {

// Prefixes each event with its own name, so two instances writing to one journal reveal which was
// called first. The journal is a borrowed pointer and must outlive the engine.
struct RecordingEngine : AnalyticsEngine {
    std::string name;
    std::vector<std::string>* journal;
    RecordingEngine(std::string name, std::vector<std::string>* journal)
        : name(std::move(name)), journal(journal) {}
    void track(const AnalyticsEvent& event) override {
        // line() only formats and writes nothing to the log; otherwise the compound test would
        // capture extra console messages.
        journal->push_back(name + ": " + ConsoleAnalyticsEngine().line(event));
    }
};

class AnalyticsEngines : public ::testing::Test {
protected:
    void SetUp() override {
        OSLog::Logger::setMinimumLevel(OSLog::OSLogType::debug);
        // The expected <private> markers depend on this being off.
        OSLog::Logger::setRevealsPrivateData(false);
    }
    void TearDown() override { OSLog::Logger::setMinimumLevel(level_); }
    // The initializer runs when the fixture is constructed, before SetUp changes the level, so it
    // holds the value to restore.
    OSLog::OSLogType level_ = OSLog::Logger::minimumLevel();
};

} // namespace

TEST_F(AnalyticsEngines, ConsoleLines) {
    // An empty parameter object still prints ", {}", while an event without parameters ends after
    // its name.
    const std::pair<AnalyticsEvent, const char*> cases[] = {
        {AnalyticsEvent::screenView("Home"), "[Analytics] Screen view: Home"},
        {AnalyticsEvent::userProperty("clinic", "North"), "[Analytics] User property: clinic = North"},
        {AnalyticsEvent::event("booked", json{{"slots", 3}}), "[Analytics] Event: booked, {\"slots\":3}"},
        {AnalyticsEvent::event("booked", json::object()), "[Analytics] Event: booked, {}"},
        {AnalyticsEvent::event("booked"), "[Analytics] Event: booked"},
    };
    for (const auto& [event, line] : cases) {
        // A fresh capture per case keeps earlier lines out of the comparison.
        Foundation::LogCapture capture;
        ConsoleAnalyticsEngine().track(event);
        EXPECT_EQ(capture.messages(), std::vector<std::string>{line});
    }
}

TEST_F(AnalyticsEngines, LoggerKeepsValuesPrivate) {
    Foundation::LogCapture capture;
    LoggerAnalyticsEngine engine;
    engine.track(AnalyticsEvent::screenView("Home"));
    engine.track(AnalyticsEvent::userProperty("clinic", "North"));
    engine.track(AnalyticsEvent::event("booked", json{{"patient", "Anna"}}));
    engine.track(AnalyticsEvent::event("cancelled"));
    EXPECT_EQ(capture.messages(),
              (std::vector<std::string>{"Screen view: Home", "User property: clinic = <private>",
                                        "Event: booked, <private>", "Event: cancelled"}));
    for (const auto& record : capture.records()) {
        EXPECT_EQ(record.subsystem, "com.orvex.Core");
        EXPECT_EQ(record.category, "Analytics");
        EXPECT_EQ(record.level, OSLog::OSLogType::debug);
    }

    // Nothing is assembled or written above the debug level.
    capture.clear();
    // TearDown undoes this raise, so it does not reach the next test.
    OSLog::Logger::setMinimumLevel(OSLog::OSLogType::info);
    engine.track(AnalyticsEvent::screenView("Home"));
    EXPECT_TRUE(capture.messages().empty());
}

TEST_F(AnalyticsEngines, CompoundReachesEveryEngineInOrder) {
    std::vector<std::string> journal;
    Foundation::LogCapture capture;
    CompoundAnalyticsEngine compound(
        {std::make_shared<ConsoleAnalyticsEngine>(), std::make_shared<RecordingEngine>("first", &journal),
         std::make_shared<LoggerAnalyticsEngine>(), std::make_shared<RecordingEngine>("second", &journal)});
    compound.track(AnalyticsEvent::screenView("Home"));
    compound.track(AnalyticsEvent::event("booked"));
    // The engines are served event by event: both recorders get the screen view before either gets
    // "booked".
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "first: [Analytics] Screen view: Home", "second: [Analytics] Screen view: Home",
                           "first: [Analytics] Event: booked", "second: [Analytics] Event: booked"}));
    EXPECT_EQ(capture.messages(),
              (std::vector<std::string>{"[Analytics] Screen view: Home", "Screen view: Home",
                                        "[Analytics] Event: booked", "Event: booked"}));
}

TEST(AnalyticsEnginesDeathTest, CompoundNeedsMoreThanOneEngine) {
    // An empty list must stop the program in every build, a single engine only where NDEBUG is not
    // defined.
    EXPECT_DEATH(CompoundAnalyticsEngine({}), "No analytics engines");
#ifndef NDEBUG
    EXPECT_DEATH(CompoundAnalyticsEngine({std::make_shared<ConsoleAnalyticsEngine>()}),
                 "If you only have a single analytics engine, you should just use that directly.");
#endif
}
