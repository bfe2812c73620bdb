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

inline constexpr ISO8601DateFormatter::Options ISO8601DateFormatter::Options::withYear{1u << 0};
inline constexpr ISO8601DateFormatter::Options ISO8601DateFormatter::Options::withMonth{1u << 1};
inline constexpr ISO8601DateFormatter::Options ISO8601DateFormatter::Options::withDay{1u << 4};
inline constexpr ISO8601DateFormatter::Options ISO8601DateFormatter::Options::withTime{1u << 5};
inline constexpr ISO8601DateFormatter::Options ISO8601DateFormatter::Options::withTimeZone{1u << 6};
inline constexpr ISO8601DateFormatter::Options ISO8601DateFormatter::Options::withSpaceBetweenDateAndTime{
    1u << 7};
inline constexpr ISO8601DateFormatter::Options ISO8601DateFormatter::Options::withDashSeparatorInDate{1u
                                                                                                      << 8};
inline constexpr ISO8601DateFormatter::Options ISO8601DateFormatter::Options::withColonSeparatorInTime{1u
                                                                                                       << 9};
inline constexpr ISO8601DateFormatter::Options ISO8601DateFormatter::Options::withColonSeparatorInTimeZone{
    1u << 10};
inline constexpr ISO8601DateFormatter::Options ISO8601DateFormatter::Options::withFractionalSeconds{1u << 11};
inline constexpr ISO8601DateFormatter::Options ISO8601DateFormatter::Options::withFullDate{
    withYear | withMonth | withDay | withDashSeparatorInDate};
inline constexpr ISO8601DateFormatter::Options ISO8601DateFormatter::Options::withFullTime{
    withTime | withColonSeparatorInTime | withTimeZone | withColonSeparatorInTimeZone};
inline constexpr ISO8601DateFormatter::Options ISO8601DateFormatter::Options::withInternetDateTime{
    withFullDate | withFullTime};

} // namespace Foundation
