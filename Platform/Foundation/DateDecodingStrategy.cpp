/*
 * Builds the strategies that turn a decoded number or string into a Date. Each factory wraps a
 * closure that pulls the raw value from the decoder and converts it; text that can't be parsed is
 * reported through the decoder. The ISO 8601 parser moves one position through the text with small
 * readers, checks the ranges, then computes seconds since 1970 with integer arithmetic.
 */
#include "Foundation/DateDecodingStrategy.h"

#include "Foundation/Decoder.h"

#include <cctype>

namespace Foundation {
namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end.
    y -= m <= 2;
    // Rounds down for negative years too, which keeps yoe within 0 to 399.
    long long era = (y >= 0 ? y : y - 399) / 400;
    unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Month lengths from March on come from the integer division: March gives 0 days before it,
    // April (153 + 2) / 5 = 31.
    unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days. For 1970-01-01, era is 4 and doe is 135080, so 584388 +
    // 135080 - 719468 = 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

unsigned daysInMonth(long long y, unsigned m) {
    static constexpr unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

// Moves `pos` only on success; after a failure `value` may hold a partial number.
bool readDigits(const std::string& text, std::size_t& pos, std::size_t count, unsigned& value) {
    if (pos + count > text.size())
        return false;
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    pos += count;
    return true;
}

bool expect(const std::string& text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

} // namespace

std::optional<Date> DateDecodingStrategy::parseISO8601(const std::string& text) {
    std::size_t pos = 0;
    unsigned year, month, day, hour, minute, second;
    if (!readDigits(text, pos, 4, year) || !expect(text, pos, '-') || !readDigits(text, pos, 2, month) ||
        !expect(text, pos, '-') || !readDigits(text, pos, 2, day) || !expect(text, pos, 'T') ||
        !readDigits(text, pos, 2, hour) || !expect(text, pos, ':') || !readDigits(text, pos, 2, minute) ||
        !expect(text, pos, ':') || !readDigits(text, pos, 2, second))
        return std::nullopt;
    // The month is checked before daysInMonth, which uses it as an array index. Hour 24 and second
    // 60 are rejected.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59)
        return std::nullopt;
    long long offset = 0;
    if (expect(text, pos, 'Z')) {
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        int sign = text[pos++] == '-' ? -1 : 1;
        unsigned offsetHours, offsetMinutes;
        if (!readDigits(text, pos, 2, offsetHours))
            return std::nullopt;
        // The result is ignored because the colon is optional: "+01:00" and "+0100" both parse.
        expect(text, pos, ':');
        if (!readDigits(text, pos, 2, offsetMinutes) || offsetHours > 23 || offsetMinutes > 59)
            return std::nullopt;
        offset = sign * static_cast<long long>(offsetHours * 3600 + offsetMinutes * 60);
    } else {
        return std::nullopt;
    }
    // Text after the zone makes the whole string invalid.
    if (pos != text.size())
        return std::nullopt;
    // The offset is subtracted to reach UTC: 18:30:00+01:00 has offset 3600 and becomes 17:30:00Z.
    long long seconds = daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - offset;
    return Date::fromTimeIntervalSince1970(static_cast<TimeInterval>(seconds));
}

DateDecodingStrategy DateDecodingStrategy::deferredToDate() {
    return DateDecodingStrategy([](const Decoder& decoder) {
        return Date::fromTimeIntervalSinceReferenceDate(decoder.decodeDouble());
    });
}

DateDecodingStrategy DateDecodingStrategy::secondsSince1970() {
    return DateDecodingStrategy(
        [](const Decoder& decoder) { return Date::fromTimeIntervalSince1970(decoder.decodeDouble()); });
}

DateDecodingStrategy DateDecodingStrategy::millisecondsSince1970() {
    return DateDecodingStrategy([](const Decoder& decoder) {
        return Date::fromTimeIntervalSince1970(decoder.decodeDouble() / 1000.0);
    });
}

DateDecodingStrategy DateDecodingStrategy::iso8601() {
    return DateDecodingStrategy([](const Decoder& decoder) {
        auto date = parseISO8601(decoder.decodeString());
        // throwDataCorrupted must not return, since `date` is dereferenced right after.
        if (!date)
            decoder.throwDataCorrupted("Expected date string to be ISO8601-formatted.");
        return *date;
    });
}

DateDecodingStrategy
DateDecodingStrategy::formatted(std::function<std::optional<Date>(const std::string&)> parse) {
    // The parser is moved into the closure, so it lives as long as the strategy holding it.
    return DateDecodingStrategy([parse = std::move(parse)](const Decoder& decoder) {
        auto date = parse(decoder.decodeString());
        if (!date)
            decoder.throwDataCorrupted("Date string does not match format expected by formatter.");
        return *date;
    });
}

DateDecodingStrategy DateDecodingStrategy::custom(Custom decode) {
    return DateDecodingStrategy(std::move(decode));
}

} // namespace Foundation
