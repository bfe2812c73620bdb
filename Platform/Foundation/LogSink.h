#pragma once
// Where every log line of the process goes: `print`/`debugPrint` and the OSLog loggers write
// records here. By default each record becomes one journald-style line on stderr; tests swap
// the writer (see LogCapture) to read what was logged.

#include "Foundation/RawRepresentable.h"

#include <functional>
#include <string>

namespace Foundation {

// The platform's log types; `default_` is the level named "default" (also called notice).
enum class LogLevel { debug, info, default_, error, fault };
template <> struct RawValues<LogLevel> {
    static constexpr std::pair<LogLevel, std::string_view> cases[] = {
        {LogLevel::debug, "Debug"}, {LogLevel::info, "Info"},   {LogLevel::default_, "Default"},
        {LogLevel::error, "Error"}, {LogLevel::fault, "Fault"},
    };
};

struct LogRecord {
    double timestamp = 0; // seconds since 1970, from the current clock
    LogLevel level = LogLevel::default_;
    std::string subsystem; // empty for print output
    std::string category;
    std::string message;
};

class LogSink {
public:
    using Writer = std::function<void(const LogRecord&)>;

    // Stamps the record with the current clock's time and hands it to the writer (any thread).
    static void write(LogRecord record);
    // Installs `writer` and returns the one it replaces; null restores the stderr writer.
    static Writer setWriter(Writer writer);
    // "2026-12-15 13:30:00.250-0500 VantraAmbrel[4242] <Error> [Typorum:fonts] message", one line.
    static std::string formatLine(const LogRecord& record);
};

} // namespace Foundation
