#pragma once
// One shared store of configured date formatters, so each distinct pattern (or template) builds
// its formatter once: building one costs far more than formatting with it. A formatter is found
// again by what decides its output: the pattern or template, the time zone's identifier, the
// locale's identifier and whether it is a wire (POSIX) formatter. Device formatters are keyed by
// the device's locale and zone at the time of the request, so they follow a change of either.
// Thread-safe: lookups are serialised and the formatters serialise their own calls.

#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/DateFormatter.h"
#include "Foundation/TimeZone.h"

#include <compare>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace DateCalendar {

class DateFormatterCache {
public:
    // Which settings a pattern formatter takes besides its pattern and zone.
    enum class Style {
        device, // the device's locale and that locale's calendar: text for people
        posix   // en_US_POSIX and the Gregorian calendar: text for servers
    };

    struct Key {
        bool isTemplate = false;
        std::string text; // the pattern or the template
        std::string timeZoneIdentifier;
        std::string localeIdentifier;
        Style style = Style::device;
        auto operator<=>(const Key&) const = default;
    };

    // The process-wide cache, created on first use.
    static DateFormatterCache& current();
    DateFormatterCache() = default;
    DateFormatterCache(const DateFormatterCache&) = delete;
    DateFormatterCache& operator=(const DateFormatterCache&) = delete;

    // The formatter for the pattern in `timeZone` (the device's zone when none).
    std::shared_ptr<Foundation::DateFormatter>
    cachedDateFormatter(const std::string& format, const std::optional<Foundation::TimeZone>& timeZone,
                        Style style = Style::device);
    // The formatter whose pattern the device's locale derives from the template.
    std::shared_ptr<Foundation::DateFormatter> cachedTemplateDateFormatter(const std::string& dateTemplate);

    std::size_t count() const;

private:
    std::shared_ptr<Foundation::DateFormatter> formatter(const Key& key,
                                                         const std::optional<Foundation::TimeZone>& timeZone);

    mutable Foundation::Mutex mutex_;
    std::map<Key, std::shared_ptr<Foundation::DateFormatter>> cachedDateFormatters_ VT_GUARDED_BY(mutex_);
};

} // namespace DateCalendar
