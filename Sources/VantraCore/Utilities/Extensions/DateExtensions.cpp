/*
 * Formats, parses and calculates dates. Pattern-based writing and reading both go through
 * configure, which lets isMachineDatePattern decide whether locale and calendar are fixed. The
 * expiry text takes its own path: dateAndTimeInString writes it and toDate reads it, both with an
 * ISO 8601 formatter. Formatters are made anew for each call, so no setting carries over to the
 * next.
 */
#include "VantraCore/Utilities/Extensions/DateExtensions.h"

#include "Foundation/Calendar.h"
#include "Foundation/DateFormatter.h"
#include "Foundation/ISO8601DateFormatter.h"
#include "Foundation/Locale.h"

#include <cctype>
#include <limits>

namespace VantraCore {

using Foundation::Calendar;
using Foundation::Date;
using Foundation::DateFormatter;

namespace {

// A formatter for `format`: POSIX and Gregorian for machine patterns, the device's otherwise.
void configure(DateFormatter& formatter, std::string_view format) {
    // Only locale and calendar are fixed here; the zone is left to the caller.
    if (isMachineDatePattern(format)) {
        formatter.setLocale(Foundation::Locale("en_US_POSIX"));
        formatter.setCalendar(Calendar(Calendar::Identifier::gregorian));
    }
    formatter.setDateFormat(std::string(format));
}

} // namespace

// Walks the pattern field by field and stops at the first one that is not numeric.
// "yyyy-MM-dd'T'HH:mm:ss" passes, since its T is quoted; "MMM d, yyyy" fails at the run of three
// M, and "h:mm a" at the a. An empty pattern passes.
bool isMachineDatePattern(std::string_view pattern) {
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        // A doubled quote, the syntax for a literal one, flips the state twice and so leaves it
        // unchanged.
        if (c == '\'') {
            quoted = !quoted;
            ++i;
            continue;
        }
        if (quoted || !std::isalpha(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        // The run length matters for months: "MM" is a number, "MMM" a name.
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        i += run;
        if (c == 'M' || c == 'L') {
            if (run > 2) // "MMM" and longer are month names
                return false;
            continue;
        }
        if (std::string_view("yudDHhKkmsSZXx").find(c) == std::string_view::npos)
            return false;
    }
    return true;
}

std::optional<Date> adding(Date date, std::int64_t seconds) {
    // The calendar takes an int, so a count beyond its range is refused before the cast could
    // change its value.
    if (seconds < std::numeric_limits<int>::min() || seconds > std::numeric_limits<int>::max())
        return std::nullopt;
    return Calendar::current().date(Calendar::Component::second, static_cast<int>(seconds), date);
}

std::string dateAndTimeInString(std::optional<std::int64_t> addSeconds) {
    Date date = Date::now();
    // If the addition yields nothing, the current time stands, so the text names a moment that is
    // due at once.
    if (addSeconds)
        date = adding(date, *addSeconds).value_or(date);
    return Foundation::ISO8601DateFormatter().string(date);
}

std::optional<Date> toDate(std::string_view expiryText) {
    return Foundation::ISO8601DateFormatter().date(expiryText);
}

std::string toDateTimeString(Date date, std::string_view format,
                             const std::optional<Foundation::TimeZone>& timeZone) {
    DateFormatter formatter;
    configure(formatter, format);
    if (timeZone)
        formatter.setTimeZone(*timeZone);
    return formatter.string(date);
}

std::optional<Date> dateFrom(std::string_view dateString, std::string_view format) {
    DateFormatter formatter;
    configure(formatter, format);
    return formatter.date(std::string(dateString));
}

std::string getDateSuffix(Date date) {
    switch (Calendar::current().component(Calendar::Component::day, date)) {
    // Days 11, 12 and 13 are not listed and so get "th" from the default.
    case 1:
    case 21:
    case 31:
        return "st";
    case 2:
    case 22:
        return "nd";
    case 3:
    case 23:
        return "rd";
    default:
        return "th";
    }
}

std::optional<int> yearBetween(Date startDate, Date endDate) {
    // Only completed years count: 15 June 2000 to 14 June 2020 gives 19 in the Gregorian calendar.
    return Calendar::current().dateComponents({Calendar::Component::year}, startDate, endDate).year;
}

} // namespace VantraCore
