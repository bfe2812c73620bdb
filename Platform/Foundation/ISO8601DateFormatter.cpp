/*
 * Converts between instants and date-time text, both directions steered by the same option bits
 * and time zone. Writing shifts the instant by the zone's offset, splits it into days and second
 * of day, and turns the days into a calendar date. Reading walks the text once with a cursor,
 * checks ranges on the way, then rebuilds seconds since 1970 and takes the offset off again. The
 * two day-count functions are inverses of each other, so a change to one needs the matching change
 * in the other.
 */
#include "Foundation/ISO8601DateFormatter.h"

#include <cmath>
#include <cstdio>

namespace Foundation {
namespace {

using Options = ISO8601DateFormatter::Options;

// Proleptic Gregorian day counts from 1970-01-01 (H. Hinnant's civil-date algorithms).
long long daysFromCivil(long long y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    y -= m <= 2;
    // Integer division truncates toward zero, so a negative year is first moved down by 399: -1
    // gives era -1 and yoe 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // March is month 0 here, and (153 * month + 2) / 5 is the number of days before it: April (1)
    // gives 31, May (2) gives 61.
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01, which
    // makes the latter day 0.
    return era * 146097 + doe - 719468;
}

struct Civil {
    long long year;
    int month, day;
};

Civil civilFromDays(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // Leap days are taken out before dividing, so the last day of a four-year cycle stays in its
    // year: doe 1460 gives 1459 / 365 = 3, not 4.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March-based year, so their civil year is one higher.
    return {yoe + era * 400 + (m <= 2), m, d};
}

// The month indexes the table unchecked and must be 1 to 12; date() tests it earlier in the same
// condition.
int daysInMonth(long long year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// A cursor over the text that reads fixed-width digit fields and literal characters.
struct Reader {
    std::string_view text;
    std::size_t at = 0;

    bool done() const { return at == text.size(); }
    bool literal(char c) {
        if (at < text.size() && text[at] == c)
            return ++at, true;
        return false;
    }
    // Reads exactly count digits, or fails and leaves the cursor where it was.
    std::optional<int> digits(int count) {
        if (text.size() - at < static_cast<std::size_t>(count))
            return std::nullopt;
        int value = 0;
        for (int i = 0; i < count; ++i) {
            char c = text[at + i];
            if (c < '0' || c > '9')
                return std::nullopt;
            value = value * 10 + (c - '0');
        }
        at += count;
        return value;
    }
};

bool hasDate(Options o) {
    return o.contains(Options::withYear) || o.contains(Options::withMonth) || o.contains(Options::withDay);
}

} // namespace

ISO8601DateFormatter::ISO8601DateFormatter()
    : options_(Options::withInternetDateTime), timeZone_(TimeZone::gmt()) {}

std::string ISO8601DateFormatter::string(Date date) const {
    const double since1970 = date.timeIntervalSince1970();
    // NaN and infinity have no calendar date, and converting them to an integer would be
    // undefined.
    if (!std::isfinite(since1970))
        return {};
    const int offset = timeZone_.secondsFromGMT(date);
    // Floor, not truncation, keeps times before 1970 right: -0.25 s at offset 0 gives localMs
    // -250, localSeconds -1 and 750 milliseconds.
    const double localMs = std::floor((since1970 + offset) * 1000.0);
    const long long localSeconds = static_cast<long long>(std::floor(localMs / 1000.0));
    const int milliseconds = static_cast<int>(localMs - localSeconds * 1000.0);
    long long days = localSeconds / 86400;
    long long secondOfDay = localSeconds % 86400;
    // The remainder takes the dividend's sign: -1 gives day 0 and second -1, corrected here to day
    // -1 and second 86399.
    if (secondOfDay < 0)
        secondOfDay += 86400, --days;
    const auto civil = civilFromDays(days);

    std::string out;
    char buffer[48];
    const char* dash = options_.contains(Options::withDashSeparatorInDate) ? "-" : "";
    if (options_.contains(Options::withYear)) {
        std::snprintf(buffer, sizeof buffer, "%04lld", civil.year);
        out += buffer;
    }
    if (options_.contains(Options::withMonth)) {
        // The dash is written only when something precedes it, so month and day alone give
        // "12-15".
        std::snprintf(buffer, sizeof buffer, "%s%02d", out.empty() ? "" : dash, civil.month);
        out += buffer;
    }
    if (options_.contains(Options::withDay)) {
        std::snprintf(buffer, sizeof buffer, "%s%02d", out.empty() ? "" : dash, civil.day);
        out += buffer;
    }
    if (options_.contains(Options::withTime)) {
        if (!out.empty())
            out += options_.contains(Options::withSpaceBetweenDateAndTime) ? ' ' : 'T';
        const char* colon = options_.contains(Options::withColonSeparatorInTime) ? ":" : "";
        std::snprintf(buffer, sizeof buffer, "%02lld%s%02lld%s%02lld", secondOfDay / 3600, colon,
                      secondOfDay / 60 % 60, colon, secondOfDay % 60);
        out += buffer;
        if (options_.contains(Options::withFractionalSeconds)) {
            std::snprintf(buffer, sizeof buffer, ".%03d", milliseconds);
            out += buffer;
        }
    }
    if (options_.contains(Options::withTimeZone)) {
        if (offset == 0) {
            out += 'Z';
        } else {
            // The sign is written separately, so the arithmetic uses the magnitude: -19800 seconds
            // is 330 minutes, "-05:30".
            const int magnitude = std::abs(offset) / 60;
            std::snprintf(buffer, sizeof buffer, "%c%02d%s%02d", offset < 0 ? '-' : '+', magnitude / 60,
                          options_.contains(Options::withColonSeparatorInTimeZone) ? ":" : "",
                          magnitude % 60);
            out += buffer;
        }
    }
    return out;
}

std::optional<Date> ISO8601DateFormatter::date(std::string_view text) const {
    Reader r{text};
    const bool dash = options_.contains(Options::withDashSeparatorInDate);
    // Parts the options leave out keep these defaults. 2000 is a leap year, so 02-29 is accepted
    // when no year is read.
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    double fraction = 0;
    bool first = true;
    // A part whose option is off succeeds without touching the text. The first part read clears
    // the flag, so a dash is demanded only between parts.
    auto field = [&](Options option, int width, int& into) {
        if (!options_.contains(option))
            return true;
        if (!first && dash && !r.literal('-'))
            return false;
        first = false;
        auto value = r.digits(width);
        if (value)
            into = *value;
        return value.has_value();
    };
    if (!field(Options::withYear, 4, year) || !field(Options::withMonth, 2, month) ||
        !field(Options::withDay, 2, day))
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;

    if (options_.contains(Options::withTime)) {
        if (hasDate(options_) &&
            !r.literal(options_.contains(Options::withSpaceBetweenDateAndTime) ? ' ' : 'T'))
            return std::nullopt;
        const bool colon = options_.contains(Options::withColonSeparatorInTime);
        auto h = r.digits(2);
        if (!h || (colon && !r.literal(':')))
            return std::nullopt;
        auto m = r.digits(2);
        if (!m || (colon && !r.literal(':')))
            return std::nullopt;
        auto s = r.digits(2);
        if (!s || *h > 23 || *m > 59 || *s > 59)
            return std::nullopt;
        hour = *h, minute = *m, second = *s;
        if (options_.contains(Options::withFractionalSeconds)) {
            if (!r.literal('.'))
                return std::nullopt;
            // Any number of digits; those past nanoseconds do not change a double.
            double scale = 0.1;
            int count = 0;
            // The first non-digit ends the loop and stays unread for the zone. Digits after the
            // ninth are not added but are still consumed, or the zone could not be read.
            for (std::optional<int> digit; (digit = r.digits(1)); ++count, scale /= 10)
                if (count < 9)
                    fraction += *digit * scale;
            if (count == 0)
                return std::nullopt;
        }
    }

    std::optional<int> offset;
    if (options_.contains(Options::withTimeZone)) {
        if (r.literal('Z')) {
            offset = 0;
        } else {
            const bool negative = r.literal('-');
            if (!negative && !r.literal('+'))
                return std::nullopt;
            auto h = r.digits(2);
            r.literal(':'); // "+05:00" and "+0500" both read
            auto m = r.digits(2);
            if (!h || !m || *h > 23 || *m > 59)
                return std::nullopt;
            offset = (negative ? -1 : 1) * (*h * 3600 + *m * 60);
        }
    }
    if (!r.done())
        return std::nullopt;

    const double local =
        static_cast<double>(daysFromCivil(year, month, day)) * 86400 + hour * 3600 + minute * 60 + second;
    if (!offset) {
        // Local wall time to an instant: the zone's offset at (about) that instant, checked once more.
        auto guess = Date::fromTimeIntervalSince1970(
            local - timeZone_.secondsFromGMT(Date::fromTimeIntervalSince1970(local)));
        // The first lookup took the wall time as if it were GMT, which can lie across a change of
        // offset; this one uses the corrected instant.
        offset = timeZone_.secondsFromGMT(guess);
    }
    // Wall time equals GMT plus the offset, hence the subtraction: 13:30 at -05:00 becomes 18:30
    // GMT.
    return Date::fromTimeIntervalSince1970(local - *offset + fraction);
}

} // namespace Foundation
