#pragma once
// Reads and writes RFC 3339 / ISO 8601 internet date-times ("2026-12-15T18:30:00Z",
// "2026-12-15T13:30:00.250-05:00"). Strict like the platform's: the options say exactly which
// parts the text has, so with withFractionalSeconds a text without fractional seconds is nil
// (and the other way round); try both option sets where either may come. Zones read as "Z",
// "+hh:mm" or "+hhmm". Text without a zone is read in timeZone(). Default: internet date-time in GMT.

#include "Foundation/Date.h"
#include "Foundation/TimeZone.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Foundation {

class ISO8601DateFormatter {
public:
    struct Options {
        std::uint32_t rawValue = 0;

        static const Options withYear, withMonth, withDay, withTime, withTimeZone,
            withSpaceBetweenDateAndTime, withDashSeparatorInDate, withColonSeparatorInTime,
            withColonSeparatorInTimeZone, withFractionalSeconds, withFullDate, withFullTime,
            withInternetDateTime;

        constexpr Options operator|(Options other) const { return {rawValue | other.rawValue}; }
        constexpr bool contains(Options other) const { return (rawValue & other.rawValue) == other.rawValue; }
        bool operator==(const Options&) const = default;
    };

    ISO8601DateFormatter();

    Options formatOptions() const { return options_; }
    void setFormatOptions(Options options) { options_ = options; }
    const TimeZone& timeZone() const { return timeZone_; }
    void setTimeZone(const TimeZone& zone) { timeZone_ = zone; }

    // string(from:)
    std::string string(Date date) const;
    // date(from:): nil unless the whole text is a valid date-time in the configured shape.
    std::optional<Date> date(std::string_view text) const;

private:
    Options options_;
    TimeZone timeZone_;
};

using ISO8601Options = ISO8601DateFormatter::Options;
inline constexpr ISO8601Options ISO8601Options::withYear{0x1};
inline constexpr ISO8601Options ISO8601Options::withMonth{0x2};
inline constexpr ISO8601Options ISO8601Options::withDay{0x10};
inline constexpr ISO8601Options ISO8601Options::withTime{0x20};
inline constexpr ISO8601Options ISO8601Options::withTimeZone{0x40};
inline constexpr ISO8601Options ISO8601Options::withSpaceBetweenDateAndTime{0x80};
inline constexpr ISO8601Options ISO8601Options::withDashSeparatorInDate{0x100};
inline constexpr ISO8601Options ISO8601Options::withColonSeparatorInTime{0x200};
inline constexpr ISO8601Options ISO8601Options::withColonSeparatorInTimeZone{0x400};
inline constexpr ISO8601Options ISO8601Options::withFractionalSeconds{0x800};
inline constexpr ISO8601Options ISO8601Options::withFullDate{withYear | withMonth | withDay |
                                                             withDashSeparatorInDate};
inline constexpr ISO8601Options ISO8601Options::withFullTime{withTime | withColonSeparatorInTime |
                                                             withTimeZone | withColonSeparatorInTimeZone};
inline constexpr ISO8601Options ISO8601Options::withInternetDateTime{withFullDate | withFullTime};

} // namespace Foundation
