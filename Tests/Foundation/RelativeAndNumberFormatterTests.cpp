/*
 * Checks relative date wording and locale-aware number reading. Both formatters take their locale
 * from the current one unless setLocale is called, so the tests either override it for a scope or
 * set it on the formatter. Dates are compared against a fixed now, which keeps the results
 * independent of the clock.
 */
#include "DateTestSupport.h"

#include "Foundation/NumberFormatter.h"
#include "Foundation/RelativeDateTimeFormatter.h"

#include <gtest/gtest.h>

using namespace Foundation;
using DateTestSupport::at;
using DateTestSupport::EST;

TEST(RelativeDateTimeFormatter, NamesTheLargestWholeUnitInFullWords) {
    ScopedLocaleOverride english(Locale("en_US"));
    RelativeDateTimeFormatter f;
    const Date now = at(2026, 12, 15, 13, 30, 0, EST);
    struct Case {
        Date date;
        const char* expected;
    };
    // Units are cut down, not rounded: 90 minutes is "1 hour ago" and 9 days is "1 week ago". Two
    // years and a day gives "2 years ago".
    const Case cases[] = {
        {now, "in 0 seconds"},
        {now + 45, "in 45 seconds"},
        {now - 3 * 3600, "3 hours ago"},
        {now - 90 * 60, "1 hour ago"},
        {now + 86400, "in 1 day"},
        {now - 9 * 86400, "1 week ago"},
        {at(2027, 2, 15, 13, 30, 0, EST), "in 2 months"},
        {at(2024, 12, 14, 13, 30, 0, EST), "2 years ago"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.localizedString(c.date, now), c.expected);

    f.setDateTimeStyle(RelativeDateTimeFormatter::DateTimeStyle::named);
    // The named style has a word for this distance, where the numeric style would count days.
    EXPECT_EQ(f.localizedString(now - 86400, now), "yesterday");
    f.setLocale(Locale("de_DE"));
    f.setDateTimeStyle(RelativeDateTimeFormatter::DateTimeStyle::numeric);
    EXPECT_EQ(f.localizedString(now + 2 * 86400, now), "in 2 Tagen");
}

TEST(NumberFormatter, ReadsWholeNumbersInTheLocale) {
    struct Case {
        const char* locale;
        const char* text;
        std::optional<double> expected;
    };
    // The whole text must be a number in that locale. Grouping is refused, so "1,234" fails in
    // en_US, and "40.7128" fails in de_DE, where the decimal separator is a comma.
    const Case cases[] = {
        {"en_US", "40.7128", 40.7128},
        {"en_US", "-122.0", -122.0},
        {"en_US", "12", 12.0},
        {"en_US", "1e-05", 1e-05},
        {"de_DE", "1,5", 1.5},
        {"en_US", "", std::nullopt},
        {"en_US", "abc", std::nullopt},
        {"en_US", "12abc", std::nullopt},
        {"en_US", "12 ", std::nullopt},
        {"en_US", "1,234", std::nullopt},
        {"de_DE", "40.7128", std::nullopt},
        {"en_US", "NaN", std::nullopt},
        {"en_US", "\xe2\x88\x9e", std::nullopt},
    };
    for (const auto& c : cases) {
        NumberFormatter f;
        f.setLocale(Locale(c.locale));
        EXPECT_EQ(f.number(c.text), c.expected) << c.locale << " " << c.text;
    }
    // No setLocale follows, so reading "2,25" as 2.25 shows that a new formatter picks up the
    // override.
    ScopedLocaleOverride german(Locale("de_DE"));
    EXPECT_EQ(NumberFormatter().number("2,25"), 2.25);
}
