#pragma once
// Date helpers shared by many parts: the token-expiry text, formatting and parsing with fixed
// patterns, the ordinal suffix of a day and whole years between two dates.
//
// Machine patterns (only numeric fields: years, numeric months, days, hours, minutes, seconds,
// zone offsets) are written and read with the POSIX locale and the Gregorian calendar, so query
// values and server dates do not change with the device's language, digits or calendar. Patterns
// with names (weekdays, month names, AM/PM) are display text in the device's locale.

#include "Foundation/Date.h"
#include "Foundation/TimeZone.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace VantraCore {

// `Date.adding(seconds:)`: the current calendar's addition; nothing when it cannot be computed.
std::optional<Foundation::Date> adding(Foundation::Date date, std::int64_t seconds);

// The token-expiry text: the current time plus `addSeconds` as UTC ISO 8601
// ("2026-12-15T19:30:00Z"). It reads back on any device whatever its locale or zone.
std::string dateAndTimeInString(std::optional<std::int64_t> addSeconds = std::nullopt);
// Reads a token-expiry text; nothing when it is not one (such as text stored by an older
// version in a locale's style), which callers treat as expired.
std::optional<Foundation::Date> toDate(std::string_view expiryText);

// `Date.toDateTimeString(withFormat:timeZone:)`: the date in `format`, in `timeZone` (the
// device's when none).
std::string toDateTimeString(Foundation::Date date, std::string_view format,
                             const std::optional<Foundation::TimeZone>& timeZone = std::nullopt);
// `Date.dateFrom(dateString:format:)`: server text read with `format` in the device's zone.
std::optional<Foundation::Date> dateFrom(std::string_view dateString, std::string_view format);

// "st", "nd", "rd" or "th" for the date's day of the month in the current calendar.
std::string getDateSuffix(Foundation::Date date);
// Whole years from `startDate` to `endDate` in the current calendar (negative when earlier).
std::optional<int> yearBetween(Foundation::Date startDate, Foundation::Date endDate);

// True when the pattern has only numeric fields (see above).
bool isMachineDatePattern(std::string_view pattern);

} // namespace VantraCore
