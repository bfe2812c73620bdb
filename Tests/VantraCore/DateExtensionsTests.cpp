/*
 * Checks the date helpers: day suffixes, whole years, expiry texts and formatting by pattern.
 * Inputs are instants built from text with an explicit offset, while the helpers read them in the
 * device's time zone, for which the expected values assume New York. Clock, locale and zone are
 * replaced through scoped objects that apply as long as they live.
 */
#include "Foundation/ISO8601DateFormatter.h"
#include "Foundation/Locale.h"
#include "Foundation/Testing/VirtualClock.h"
#include "VantraCore/Utilities/Extensions/DateExtensions.h"
#include "VantraCore/Utilities/Extensions/DateTimeFormats.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using Foundation::Date;

namespace {

// An instant from ISO 8601 text with its offset ("2026-03-01T12:00:00-05:00").
Date at(std::string_view text) {
    // Unreadable text is reported as a failure and replaced by a distant date, so the test goes on
    // without dereferencing an empty optional.
    auto date = Foundation::ISO8601DateFormatter().date(text);
    EXPECT_TRUE(date) << text;
    return date.value_or(Date::distantPast());
}

std::string format(DateTimeFormats pattern) {
    return rawValue(pattern);
}

} // namespace

TEST(DateExtensionsTest, DaySuffixes) {
    // Covers the exception in the rule: 11, 12 and 13 take "th" although they end in 1, 2 and 3,
    // while 21, 22, 23 and 31 follow their last digit.
    const std::pair<int, const char*> cases[] = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},
                                                 {11, "th"}, {12, "th"}, {13, "th"}, {21, "st"},
                                                 {22, "nd"}, {23, "rd"}, {30, "th"}, {31, "st"}};
    for (const auto& [day, suffix] : cases) {
        // Late evening in New York, already the next day in UTC: the device's calendar decides.
        const std::string text =
            "2026-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "T23:30:00-05:00";
        EXPECT_EQ(getDateSuffix(at(text)), suffix) << day;
    }
}

TEST(DateExtensionsTest, WholeYearsBetween) {
    struct Case {
        const char* start;
        const char* end;
        int years;
    };
    // Only completed years count, whatever the calendar years say. Swapping start and end gives
    // the same count with a minus sign.
    const Case cases[] = {
        {"2010-06-15T00:00:00-04:00", "2026-06-14T23:59:59-04:00", 15}, // a second short of 16
        {"2010-06-15T00:00:00-04:00", "2026-06-15T00:00:00-04:00", 16},
        {"2025-12-31T23:00:00-05:00", "2026-01-01T01:00:00-05:00", 0}, // across new year, two hours
        {"2026-06-15T00:00:00-04:00", "2010-06-15T00:00:00-04:00", -16},
    };
    for (const auto& c : cases)
        EXPECT_EQ(yearBetween(at(c.start), at(c.end)), c.years) << c.start << " → " << c.end;
    // Practice start years come from the server as "yyyy".
    auto start = dateFrom("2004", format(DateTimeFormats::format12));
    ASSERT_TRUE(start);
    EXPECT_EQ(yearBetween(*start, at("2026-12-15T12:00:00-05:00")), 22);
    // The third character is the letter O, not a zero, so the text must be refused.
    EXPECT_FALSE(dateFrom("20O4", format(DateTimeFormats::format12)));
}

TEST(DateExtensionsTest, ExpiryTextIsUTCAndReadsBackInAnyLocaleOrZone) {
    // Holds the time still, so the expiry texts can be compared literally.
    auto clock = std::make_shared<Foundation::VirtualClock>(1797359400.0); // 2026-12-15T18:30:00Z
    Foundation::ScopedClockOverride useClock(clock);

    // The argument is an offset in seconds from now: 18:30 plus 3600 gives 19:30. Without an
    // argument the offset is zero.
    const std::string expiry = dateAndTimeInString(3600);
    EXPECT_EQ(expiry, "2026-12-15T19:30:00Z");
    EXPECT_EQ(dateAndTimeInString(), "2026-12-15T18:30:00Z");
    {
        Foundation::ScopedLocaleOverride locale{Foundation::Locale("de_DE")};
        Foundation::ScopedTimeZoneOverride zone(*Foundation::TimeZone::fromIdentifier("Asia/Tokyo"));
        // The text names UTC itself, so neither Tokyo time nor the German locale may shift it.
        // Date::now() comes from the fixed clock, which makes the equality exact.
        EXPECT_EQ(toDate(expiry), Date::now() + 3600);
    }
    // Text in a locale's style (as older versions stored it) or garbage is unreadable: expired.
    for (const char* unreadable : {"Dec 15, 2026 at 1:30:00 PM EST", "", "2026-12-15"})
        EXPECT_EQ(toDate(unreadable), std::nullopt) << unreadable;
}

TEST(DateExtensionsTest, MachinePatternsIgnoreTheDevicesDigitsAndCalendar) {
    const Date date = at("2026-12-15T18:30:05Z");
    const auto gmt = Foundation::TimeZone::gmt();
    // These locales bring other digits or another calendar. In the Buddhist one 2026 is the year
    // 2569, yet a machine pattern must still write 2026.
    for (const char* locale : {"en_US", "ar_EG", "th_TH@calendar=buddhist", "fa_IR"}) {
        Foundation::ScopedLocaleOverride device{Foundation::Locale(locale)};
        EXPECT_EQ(toDateTimeString(date, format(DateTimeFormats::format11), gmt), "2026-12-15T18:30:05")
            << locale;
        // Without a zone argument the device's zone applies: 18:30:05 UTC is 13:30:05 in New York
        // in winter.
        EXPECT_EQ(toDateTimeString(date, format(DateTimeFormats::format11)), "2026-12-15T13:30:05") << locale;
        // Parsing uses the device's zone as well, so a date alone means midnight in New York.
        EXPECT_EQ(dateFrom("12/15/2026", format(DateTimeFormats::format3)), at("2026-12-15T00:00:00-05:00"))
            << locale;
    }
    // Display patterns keep the device's language.
    Foundation::ScopedLocaleOverride german{Foundation::Locale("de_DE")};
    EXPECT_EQ(toDateTimeString(date, format(DateTimeFormats::format2)), "Dienstag, Dez. 15");
}

// Pins which patterns count as machine ones. The test above shows the effect: they ignore the
// locale, while display patterns follow it.
TEST(DateExtensionsTest, PatternKinds) {
    for (auto pattern : {DateTimeFormats::format3, DateTimeFormats::format8, DateTimeFormats::format9,
                         DateTimeFormats::format11, DateTimeFormats::format12})
        EXPECT_TRUE(isMachineDatePattern(format(pattern))) << format(pattern);
    for (auto pattern : {DateTimeFormats::format1, DateTimeFormats::format4, DateTimeFormats::format5,
                         DateTimeFormats::format7, DateTimeFormats::format10, DateTimeFormats::format13})
        EXPECT_FALSE(isMachineDatePattern(format(pattern))) << format(pattern);
    // The quoted T is a literal, and XXX stands for a numeric offset such as -05:00.
    EXPECT_TRUE(isMachineDatePattern("yyyy-MM-dd'T'HH:mm:ssXXX"));
    EXPECT_TRUE(isMachineDatePattern("'Week of' yyyy")); // quoted letters are literals
}
