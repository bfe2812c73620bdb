/*
 * Filters log calls by level, fills in the format with private values hidden, and passes the
 * finished record to the Foundation sink. The minimum level and the privacy switch are
 * process-wide atomics. Each takes its first value from the environment on first use and
 * afterwards changes only through its setter.
 */
#include "OSLog/Logger.h"

#include "Foundation/Text/FormatSpecifier.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace OSLog {
namespace {

OSLogType initialMinimumLevel() {
    if (const char* name = std::getenv("VANTRA_LOG_LEVEL")) {
        const std::pair<const char*, OSLogType> levels[] = {{"debug", OSLogType::debug},
                                                            {"info", OSLogType::info},
                                                            {"default", OSLogType::default_},
                                                            {"error", OSLogType::error},
                                                            {"fault", OSLogType::fault}};
        // The match is exact and case-sensitive; any other value, such as "INFO", falls through to
        // the build's default.
        for (const auto& [text, level] : levels)
            if (std::strcmp(name, text) == 0)
                return level;
    }
#ifdef NDEBUG
    return OSLogType::info;
#else
    return OSLogType::debug;
#endif
}

// A function-local static is initialised on first use, so loggers also work from other files'
// static initialisers.
std::atomic<OSLogType>& minimumLevelSetting() {
    static std::atomic<OSLogType> level{initialMinimumLevel()};
    return level;
}

std::atomic<bool>& revealsPrivateSetting() {
    static std::atomic<bool> reveals{[] {
        const char* value = std::getenv("VANTRA_LOG_PRIVATE");
        // Only "1" reveals; "true" keeps private data hidden.
        return value && std::strcmp(value, "1") == 0;
    }()};
    return reveals;
}

} // namespace

OSLogType Logger::minimumLevel() {
    return minimumLevelSetting().load();
}
void Logger::setMinimumLevel(OSLogType level) {
    minimumLevelSetting().store(level);
}
bool Logger::revealsPrivateData() {
    return revealsPrivateSetting().load();
}
void Logger::setRevealsPrivateData(bool reveals) {
    revealsPrivateSetting().store(reveals);
}

std::string Logger::message(std::string_view format, const Arguments& arguments) {
    // Read once, so one message never mixes hidden and revealed values.
    bool reveals = revealsPrivateData();
    return Foundation::substituteFormat(
        format, arguments,
        [reveals](const Foundation::FormatSpecifier& spec, const Foundation::FormatArgument& value) {
            using Privacy = Foundation::FormatSpecifier::Privacy;
            // Dynamic text is private unless marked public; numbers are public unless marked private.
            bool isPrivate =
                spec.privacy == Privacy::isPrivate ||
                (spec.privacy == Privacy::unspecified && (spec.isTextConversion() || value.isText()));
            // With the setting off, "%s" gives "<private>" and "%{public}s" the text; a text value
            // under a number conversion is hidden too. With it on, even values marked private are
            // shown.
            return isPrivate && !reveals ? std::string("<private>") : spec.render(value);
        });
}

void Logger::log(OSLogType type, std::string_view format, const Arguments& arguments) const {
    // Comes first so that a disabled level costs no formatting.
    if (!isEnabled(type))
        return;
    Foundation::LogRecord record;
    record.level = type;
    record.subsystem = subsystem_;
    record.category = category_;
    record.message = message(format, arguments);
    Foundation::LogSink::write(std::move(record));
}

} // namespace OSLog
