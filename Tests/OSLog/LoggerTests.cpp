/*
 * Checks how log messages are formatted and redacted, and which records reach the sink. The
 * minimum level and the reveal setting belong to the whole process, so tests that change them hold
 * a guard that puts the old values back. Formatting is tested directly on the message text,
 * filtering through a capture that collects the written records.
 */
#include "Foundation/Testing/LogCapture.h"
#include "OSLog/Logger.h"

#include <gtest/gtest.h>

using OSLog::Logger;
using OSLog::OSLogType;

namespace {

// Restores the process-wide settings a test changes.
struct SettingsGuard {
    // Both fields read the current settings when the guard is made, so it must come before the
    // first change in a test.
    OSLogType level = Logger::minimumLevel();
    bool reveals = Logger::revealsPrivateData();
    ~SettingsGuard() {
        Logger::setMinimumLevel(level);
        Logger::setRevealsPrivateData(reveals);
    }
};

} // namespace

TEST(Logger, RedactsPrivateValuesUnlessRevealed) {
    SettingsGuard guard;
    Logger::setRevealsPrivateData(false);
    struct Case {
        const char* format;
        OSLog::Arguments arguments;
        const char* redacted;
        const char* revealed;
    };
    // Without a marker, strings are private and numbers public. The argument's type decides, not
    // the conversion: a string given to %d is still hidden. 0.25 lies exactly between 0.2 and 0.3
    // and rounds to the even digit, 0.2. A missing argument leaves nothing in its place.
    const Case cases[] = {
        {"Custom font %s not properly installed.",
         {"Inter"},
         "Custom font <private> not properly installed.",
         "Custom font Inter not properly installed."},
        {"font %{public}s", {"Inter"}, "font Inter", "font Inter"},
        {"token %{private}@", {"abc"}, "token <private>", "token abc"},
        {"status %d in %{public}.1f s", {200, 0.25}, "status 200 in 0.2 s", "status 200 in 0.2 s"},
        {"count %{private}d", {3}, "count <private>", "count 3"},
        {"%{public, bool}d/%{ sensitive }s", {1, "x"}, "1/<private>", "1/x"},
        {"%d as text", {"secret"}, "<private> as text", "secret as text"},
        {"missing %{public}s%%", {}, "missing %", "missing %"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Logger::message(c.format, c.arguments), c.redacted) << c.format;
    // The setting is read when a message is formatted, so the same table can be run again.
    Logger::setRevealsPrivateData(true);
    for (const auto& c : cases)
        EXPECT_EQ(Logger::message(c.format, c.arguments), c.revealed) << c.format;
}

TEST(Logger, WritesRecordsAtOrAboveTheMinimumLevelToTheSink) {
    SettingsGuard guard;
    Foundation::LogCapture capture;
    Logger logger("com.orvex.Core", "Analytics");
    Logger::setMinimumLevel(OSLogType::info);
    EXPECT_FALSE(logger.isDebugEnabled());
    logger.debug("dropped");
    logger.info("kept %{public}s", {"event"});
    OSLog::os_log(OSLogType::fault, logger, "broken");
    // The new level must also apply to a logger that already exists. Of the four messages only the
    // first is dropped, which leaves three records.
    Logger::setMinimumLevel(OSLogType::debug);
    logger.debug("now shown");
    auto records = capture.records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].message, "kept event");
    EXPECT_EQ(records[0].level, OSLogType::info);
    EXPECT_EQ(records[0].subsystem, "com.orvex.Core");
    EXPECT_EQ(records[0].category, "Analytics");
    EXPECT_EQ(records[1].level, OSLogType::fault);
    EXPECT_EQ(records[2].message, "now shown");
    EXPECT_TRUE(capture.contains("broken"));
}

TEST(Logger, DebugIsOnByDefaultInDebugBuilds) {
#ifdef NDEBUG
    GTEST_SKIP() << "release build";
#else
    // The default is checked only when the environment does not name a level.
    if (!std::getenv("VANTRA_LOG_LEVEL")) {
        EXPECT_EQ(Logger::minimumLevel(), OSLogType::debug);
    }
#endif
}
