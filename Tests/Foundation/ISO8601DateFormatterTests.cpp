/*
 * Checks the ISO 8601 formatter in both directions and its refusal of anything that departs from
 * the chosen options. The options decide which parts are written and equally which parts must be
 * present when reading. Each table row gets a new formatter, and expected instants are computed
 * from calendar fields without the formatter's help.
 */
#include "DateTestSupport.h"

#include "Foundation/ISO8601DateFormatter.h"

#include <gtest/gtest.h>

using namespace Foundation;
using DateTestSupport::at;
using Options = ISO8601DateFormatter::Options;

namespace {

// The zone affects writing, and reading only when the text names no zone itself.
ISO8601DateFormatter formatter(Options options, const char* zone = "GMT") {
    ISO8601DateFormatter f;
    f.setFormatOptions(options);
    f.setTimeZone(*TimeZone::fromIdentifier(zone));
    return f;
}

const Options internet = Options::withInternetDateTime;
const Options fractional = Options::withInternetDateTime | Options::withFractionalSeconds;

} // namespace

TEST(ISO8601DateFormatter, WritesInternetDateTimes) {
    struct Case {
        Options options;
        const char* zone;
        Date date;
        const char* expected;
    };
    // A zero offset is written as Z, others as hours and minutes. The date-only row is 02:00 GMT,
    // still 21:00 on the 15th in New York. The 1969 row lies at -0.5 seconds, where the seconds
    // must round down to 59 and leave .500, not a negative fraction.
    const Case cases[] = {
        {internet, "GMT", at(2026, 12, 15, 18, 30), "2026-12-15T18:30:00Z"},
        {internet, "America/New_York", at(2026, 12, 15, 18, 30), "2026-12-15T13:30:00-05:00"},
        {internet, "America/New_York", at(2026, 7, 1, 18, 30), "2026-07-01T14:30:00-04:00"},
        {internet, "Asia/Kolkata", at(2026, 12, 31, 20, 0), "2027-01-01T01:30:00+05:30"},
        {fractional, "GMT", at(2026, 12, 15, 18, 30, 5.25), "2026-12-15T18:30:05.250Z"},
        {fractional, "GMT", at(1969, 12, 31, 23, 59, 59.5), "1969-12-31T23:59:59.500Z"},
        {Options::withFullDate, "America/New_York", at(2026, 12, 16, 2, 0), "2026-12-15"},
        {Options::withInternetDateTime | Options::withSpaceBetweenDateAndTime, "GMT", at(2026, 1, 2, 3, 4, 5),
         "2026-01-02 03:04:05Z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatter(c.options, c.zone).string(c.date), c.expected);
    EXPECT_EQ(ISO8601DateFormatter().string(at(2000, 2, 29, 12)), "2000-02-29T12:00:00Z"); // defaults
}

TEST(ISO8601DateFormatter, ReadsZuluOffsetsAndFractions) {
    struct Case {
        Options options;
        const char* text;
        Date expected;
    };
    const Case cases[] = {
        {internet, "2026-12-15T18:30:00Z", at(2026, 12, 15, 18, 30)},
        {internet, "2026-12-15T13:30:00-05:00", at(2026, 12, 15, 18, 30)},
        {internet, "2026-12-16T00:00:00+05:30", at(2026, 12, 15, 18, 30)},
        {internet, "2026-12-15T20:30:00+0200", at(2026, 12, 15, 18, 30)},
        {internet, "2024-02-29T00:00:00Z", at(2024, 2, 29)},
        {fractional, "2026-12-15T18:30:00.5Z", at(2026, 12, 15, 18, 30, 0.5)},
        {fractional, "2026-12-15T18:30:00.123456789012+00:00", at(2026, 12, 15, 18, 30, 0.123456789)},
        {Options::withFullDate, "2026-12-15", at(2026, 12, 15)},
    };
    for (const auto& c : cases) {
        auto parsed = formatter(c.options).date(c.text);
        ASSERT_TRUE(parsed) << c.text;
        // Near 1.8 billion seconds a double moves in steps of about 0.00000024, so fractions are
        // compared with a tolerance instead of exactly.
        EXPECT_NEAR(parsed->timeIntervalSince1970(), c.expected.timeIntervalSince1970(), 1e-6) << c.text;
    }
    // Without a zone in the text, the formatter's zone applies, across a DST change too.
    auto local = formatter(Options::withFullDate | Options::withTime | Options::withColonSeparatorInTime,
                           "America/New_York");
    // 01:30 is at -5:00 and gives 06:30 GMT, while 03:30 is at -4:00 and gives 07:30: two hours
    // apart on the wall, one in real time.
    EXPECT_EQ(local.date("2026-03-08T01:30:00"), at(2026, 3, 8, 6, 30));
    EXPECT_EQ(local.date("2026-03-08T03:30:00"), at(2026, 3, 8, 7, 30));
    EXPECT_EQ(local.string(at(2026, 3, 8, 7, 30)), "2026-03-08T03:30:00");
}

TEST(ISO8601DateFormatter, MalformedTextGivesNil) {
    // Fields have a fixed width and plain ASCII digits, so "2026-1-15" and full-width digits fail.
    // Second 60 is refused too, which means leap seconds cannot be read. 29 February fails here
    // only because 2026 is not a leap year; the 2024 date above is accepted.
    const char* const internetCases[] = {
        "",
        "2026-12-15",
        "2026-12-15T18:30:00",
        "2026-12-15T18:30:00.250Z", // fractional seconds need the option
        "2026-12-15 18:30:00Z",
        "2026-12-15T18:30Z",
        "2026-13-15T18:30:00Z",
        "2026-02-29T18:30:00Z",
        "2026-12-32T18:30:00Z",
        "2026-12-15T24:00:00Z",
        "2026-12-15T18:60:00Z",
        "2026-12-15T18:30:60Z",
        "2026-12-15T18:30:00+24:00",
        "2026-12-15T18:30:00+05",
        "2026-12-15T18:30:00Zjunk",
        "2026-12-15T18:30:00z",
        "+2026-12-15T18:30:00Z",
        "2026-1-15T18:30:00Z",
        "２０２６-12-15T18:30:00Z",
    };
    for (const char* text : internetCases)
        EXPECT_FALSE(formatter(internet).date(text)) << text;
    // With the option on, the fraction is required, not merely allowed, and needs at least one
    // digit after the point.
    for (const char* text : {"2026-12-15T18:30:00Z", "2026-12-15T18:30:00.Z", "2026-12-15T18:30:00.x5Z"})
        EXPECT_FALSE(formatter(fractional).date(text)) << text;
    // The length of 21 takes in the NUL after the 20 valid characters, so a reader that stopped at
    // the NUL would wrongly accept this.
    EXPECT_FALSE(formatter(internet).date(std::string_view("2026-12-15T18:30:00Z\0", 21)));
}
