/*
 * Builds the strategies that write a Date as a number or as text. Each factory wraps a closure
 * that converts the date and hands the result to the encoder. The ISO 8601 formatter splits the
 * time into whole days and seconds of the day, then derives year, month and day by integer
 * arithmetic.
 */
#include "Foundation/DateEncodingStrategy.h"

#include "Foundation/Encoder.h"

#include <cmath>
#include <cstdio>

namespace Foundation {

std::string DateEncodingStrategy::formatISO8601(const Date& date) {
    // Drops the fraction by rounding down, so half a second before 1970 becomes -1 and prints as
    // 23:59:59 on 1969-12-31.
    long long seconds = static_cast<long long>(std::floor(date.timeIntervalSince1970()));
    // Plain division would round toward zero. For -1 this gives day -1, leaving 86399 as the
    // second of the day.
    long long days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    long long secondOfDay = seconds - days * 86400;
    // Civil date from days since 1970-01-01 (proleptic Gregorian).
    long long z = days + 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    // The corrections remove leap days before dividing by 365. For day 0, doe is 135080 and yoe is
    // (135080 - 92 + 3 - 0) / 365 = 369.
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, so 10 and 11 are January and February, which belong to the
    // next calendar year. Day 0 has doy 306 and mp 10, giving January 1 and year 369 + 1600 + 1 =
    // 1970.
    long long mp = (5 * doy + 2) / 153;
    long long day = doy - (153 * mp + 2) / 5 + 1;
    long long month = mp < 10 ? mp + 3 : mp - 9;
    long long year = yoe + era * 400 + (month <= 2);
    char text[128];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ", year, month, day,
                  secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60);
    return text;
}

DateEncodingStrategy DateEncodingStrategy::deferredToDate() {
    return DateEncodingStrategy([](const Date& date, Encoder& encoder) {
        encoder.encodeDouble(date.timeIntervalSinceReferenceDate());
    });
}

DateEncodingStrategy DateEncodingStrategy::secondsSince1970() {
    return DateEncodingStrategy(
        [](const Date& date, Encoder& encoder) { encoder.encodeDouble(date.timeIntervalSince1970()); });
}

DateEncodingStrategy DateEncodingStrategy::millisecondsSince1970() {
    return DateEncodingStrategy([](const Date& date, Encoder& encoder) {
        encoder.encodeDouble(date.timeIntervalSince1970() * 1000.0);
    });
}

DateEncodingStrategy DateEncodingStrategy::iso8601() {
    return DateEncodingStrategy(
        [](const Date& date, Encoder& encoder) { encoder.encode(formatISO8601(date)); });
}

DateEncodingStrategy DateEncodingStrategy::formatted(std::function<std::string(const Date&)> format) {
    return DateEncodingStrategy(
        [format = std::move(format)](const Date& date, Encoder& encoder) { encoder.encode(format(date)); });
}

DateEncodingStrategy DateEncodingStrategy::custom(Custom encode) {
    return DateEncodingStrategy(std::move(encode));
}

} // namespace Foundation
