#pragma once
// Unified logging: a logger per subsystem and category, the platform's levels, and privacy
// in the format: "%{public}s" is shown, "%{private}s" and unmarked text ("%s", "%@") are
// written as "<private>" unless private data is revealed (a debug setting); numbers are
// public unless marked private. Records go to the Foundation log sink: one stderr line each,
// or a Foundation::LogCapture in tests.
//
//     static const OSLog::Logger logger("Typorum", "fonts");
//     logger.error("Custom font %{public}s not properly installed.", {name});

#include "Foundation/LogSink.h"
#include "Foundation/Text/FormatArgument.h"

#include <string>
#include <string_view>
#include <vector>

namespace OSLog {

using OSLogType = Foundation::LogLevel;
using Arguments = std::vector<Foundation::FormatArgument>;

class Logger {
public:
    Logger(std::string subsystem, std::string category)
        : subsystem_(std::move(subsystem)), category_(std::move(category)) {}

    const std::string& subsystem() const { return subsystem_; }
    const std::string& category() const { return category_; }

    // Check before building an expensive message.
    bool isEnabled(OSLogType type) const { return type >= minimumLevel(); }
    bool isDebugEnabled() const { return isEnabled(OSLogType::debug); }

    void log(OSLogType type, std::string_view format, const Arguments& arguments = {}) const;
    void log(std::string_view format, const Arguments& arguments = {}) const {
        log(OSLogType::default_, format, arguments);
    }
    void debug(std::string_view format, const Arguments& arguments = {}) const {
        log(OSLogType::debug, format, arguments);
    }
    void trace(std::string_view format, const Arguments& arguments = {}) const {
        log(OSLogType::debug, format, arguments);
    }
    void info(std::string_view format, const Arguments& arguments = {}) const {
        log(OSLogType::info, format, arguments);
    }
    void notice(std::string_view format, const Arguments& arguments = {}) const {
        log(OSLogType::default_, format, arguments);
    }
    void error(std::string_view format, const Arguments& arguments = {}) const {
        log(OSLogType::error, format, arguments);
    }
    void warning(std::string_view format, const Arguments& arguments = {}) const {
        log(OSLogType::error, format, arguments);
    }
    void fault(std::string_view format, const Arguments& arguments = {}) const {
        log(OSLogType::fault, format, arguments);
    }
    void critical(std::string_view format, const Arguments& arguments = {}) const {
        log(OSLogType::fault, format, arguments);
    }

    // The message as it is written, with private values redacted as the settings say.
    static std::string message(std::string_view format, const Arguments& arguments);

    // Process-wide settings. The minimum level starts as $VANTRA_LOG_LEVEL ("debug", "info",
    // "default", "error", "fault"), else debug in debug builds and info in release builds.
    // Private data is revealed when $VANTRA_LOG_PRIVATE is "1" or after setRevealsPrivateData.
    static OSLogType minimumLevel();
    static void setMinimumLevel(OSLogType level);
    static bool revealsPrivateData();
    static void setRevealsPrivateData(bool reveals);

private:
    std::string subsystem_;
    std::string category_;
};

// `os_log(type, log, format, ...)`.
inline void os_log(OSLogType type, const Logger& log, std::string_view format,
                   const Arguments& arguments = {}) {
    log.log(type, format, arguments);
}

} // namespace OSLog
