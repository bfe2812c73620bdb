/*
 * Checks how dates become text and text becomes dates, from the pattern a DateFormatType yields to
 * the formatters a DateFormatterCache hands out. The formatting cases share one fixed moment and
 * mostly pass GMT, so the expected text does not depend on when the tests run. Tests that format
 * or parse first put a ScopedLocaleOverride in scope as the device locale. It has to outlive the
 * calls that rely on it, and a nested one applies until its block ends.
 */
#include "DateCalendar/Classes/Extension/DateFormatting.h"
#include "DateCalendar/Classes/Model/DateFormatterCache.h"
#include "Foundation/Locale.h"

#include <gtest/gtest.h>
#include <thread>

using namespace DateCalendar;
using namespace Foundation;

namespace {

using T = DateFormatType;

// 2027-03-05T14:07:09.123Z, a Friday.
const Date friday = Date::fromTimeIntervalSince1970(1804255629.123);
const TimeZone gmt = TimeZone::gmt();

} // namespace

// The separator goes into every gap, so MMMddyyyy with ", " gives "MMM, dd, yyyy". In custom
// patterns it replaces underscores, even inside quoted text: "yyyy_MM 'at_x'" with "-" becomes
// "yyyy-MM 'at-x'". An empty separator leaves the underscore in place.
TEST(DateFormatType, PatternsWithSeparatorsPutIn) {
    const std::pair<T, const char*> cases[] = {
        {T::yyMMdd("/"), "yy/MM/dd"},
        {T::MMddyy("-"), "MM-dd-yy"},
        {T::yyyyMMdd(""), "yyyyMMdd"},
        {T::yyyyMMdd("/"), "yyyy/MM/dd"},
        {T::ddMMyyyy("."), "dd.MM.yyyy"},
        {T::MMddyyyy("/"), "MM/dd/yyyy"},
        {T::ddMMyy("-"), "dd-MM-yy"},
        {T::yyMMMdd(" "), "yy MMM dd"},
        {T::ddMMMyy(" "), "dd MMM yy"},
        {T::MMMddyy(" "), "MMM dd yy"},
        {T::yyyyMMMdd("-"), "yyyy-MMM-dd"},
        {T::ddMMMyyyy(" "), "dd MMM yyyy"},
        {T::MMMddyyyy(", "), "MMM, dd, yyyy"},
        {T::yyDDD("-"), "yy-DDD"},
        {T::DDDyy("-"), "DDD-yy"},
        {T::yyyyDDD(""), "yyyyDDD"},
        {T::DDDyyyy("/"), "DDD/yyyy"},
        {T::yyyyMM("-"), "yyyy-MM"},
        {T::HHmm(":"), "HH:mm"},
        {T::HHmmss(":"), "HH:mm:ss"},
        {T::custom("MMMM, yyyy"), "MMMM, yyyy"},
        {T::custom("MMMM_yyyy", ""), "MMMM_yyyy"},
        {T::custom("yyyy_MM 'at_x'", "-"), "yyyy-MM 'at-x'"},
        {T::isoYear(), "yyyy"},
        {T::isoYearMonth(), "yyyy-MM"},
        {T::isoDate(), "yyyy-MM-dd"},
        {T::isoDateTime(), "yyyy-MM-dd'T'HH:mm:ssZ"},
        {T::isoDateTimeFull(), "yyyy-MM-dd'T'HH:mm:ss.SSSZ"},
        {T::httpHeader(), "EEE, d MMM yyyy HH:mm:ss ZZZ"},
        {T::MMMM(), "MMMM"},
        {T::EEEE(), "EEEE"},
        {T::yyyy(), "yyyy"},
        {T::yyyyMMddZ(), "yyyyMMddZ"},
    };
    for (const auto& [type, pattern] : cases)
        EXPECT_EQ(type.stringFormat(), pattern);
}

TEST(DateFormatting, DisplayFollowsTheDeviceWhileWireTextStaysPOSIXAndGregorian) {
    struct Case {
        T type;
        const char* enUS; // device locale en_US
        const char* thai; // device locale th_TH with the Buddhist calendar
        const char* wire; // the POSIX form, whatever the device
    };
    // The Buddhist calendar counts 543 years ahead, so 2027 displays as 2570 even in the ISO
    // patterns until posix() is applied.
    const Case cases[] = {
        {T::yyyyMMdd("-"), "2027-03-05", "2570-03-05", "2027-03-05"},
        {T::ddMMMyyyy(" "), "05 Mar 2027", "05 มี.ค. 2570", "05 Mar 2027"},
        {T::MMMM(), "March", "มีนาคม", "March"},
        {T::EEEE(), "Friday", "วันศุกร์", "Friday"},
        {T::yyyy(), "2027", "2570", "2027"},
        {T::HHmmss(":"), "14:07:09", "14:07:09", "14:07:09"},
        {T::isoDateTimeFull(), "2027-03-05T14:07:09.123+0000", "2570-03-05T14:07:09.123+0000",
         "2027-03-05T14:07:09.123+0000"},
        {T::httpHeader(), "Fri, 5 Mar 2027 14:07:09 +0000", nullptr, "Fri, 5 Mar 2027 14:07:09 +0000"},
        {T::custom("h:mm a"), "2:07 PM", nullptr, "2:07 PM"},
    };
    for (const char* device : {"en_US", "en_US_POSIX", "th_TH@calendar=buddhist"}) {
        ScopedLocaleOverride locale{Locale(device)};
        const bool thai = std::string(device).starts_with("th");
        for (const auto& c : cases) {
            const auto display = toString(friday, c.type, gmt);
            // A null expectation skips the display check for that device, while the POSIX checks
            // below still run. en_US_POSIX shares the en_US column.
            if (const char* expected = thai ? c.thai : c.enUS) {
                EXPECT_EQ(display, expected) << device << " " << c.type.stringFormat();
            }
            EXPECT_EQ(toString(friday, c.type.posix(), gmt), c.wire)
                << device << " " << c.type.stringFormat();
            // Wire text reads back to the same moment in any device locale (to the pattern's precision).
            const auto parsed = toDate(c.wire, c.type.posix(), gmt);
            ASSERT_TRUE(parsed) << device << " " << c.wire;
            // The text is compared again, not the dates, because a partial pattern such as "March"
            // or "14:07:09" cannot restore the full moment.
            EXPECT_EQ(toString(*parsed, c.type.posix(), gmt), c.wire) << device;
        }
    }
}

TEST(DateFormatting, ParsingYieldsNoDateForOtherText) {
    ScopedLocaleOverride locale{Locale("en_US")};
    const auto day = toDate("2027-03-05", T::isoDate(), gmt);
    ASSERT_TRUE(day);
    // Midnight GMT, 50829 seconds (14:07:09) before the whole second of the moment used above.
    EXPECT_EQ(day->timeIntervalSince1970(), 1804204800);
    EXPECT_FALSE(toDate("03/05/2027", T::isoDate(), gmt));
    EXPECT_FALSE(toDate("", T::isoDate(), gmt));
    // A day the month lacks gives no date; it does not roll over to 2 March.
    EXPECT_FALSE(toDate("2027-02-30", T::isoDate(), gmt));
    // Without a zone the device's zone (America/New_York in tests) applies.
    EXPECT_EQ(toDate("2027-03-05", T::isoDate(), std::nullopt)->timeIntervalSince1970(),
              1804204800 + 5 * 3600);
    EXPECT_EQ(toString(Date::distantFuture(), T::yyyy(), gmt), "4001");
    // A plain string is a template, not a literal pattern: the locale picks order and spacing, so
    // "MMMMd" does not give "March5".
    EXPECT_EQ(toString(friday, "MMMMd"), "March 5");
}

TEST(DateFormatterCache, OneFormatterPerPatternZoneAndLocale) {
    ScopedLocaleOverride locale{Locale("en_US")};
    DateFormatterCache cache;
    const auto ny = TimeZone::fromIdentifier("America/New_York");
    const auto a = cache.cachedDateFormatter("yyyy", std::nullopt);
    EXPECT_EQ(cache.cachedDateFormatter("yyyy", std::nullopt), a);
    // Leaving the zone out and naming the device's zone must lead to one entry, not two equal
    // formatters.
    EXPECT_EQ(cache.cachedDateFormatter("yyyy", ny), a); // the device's zone, named
    const auto inGMT = cache.cachedDateFormatter("yyyy", gmt);
    EXPECT_NE(inGMT, a);
    EXPECT_NE(cache.cachedDateFormatter("yyyy", TimeZone::fromIdentifier("Asia/Tokyo")), inGMT);
    EXPECT_NE(cache.cachedDateFormatter("yyyy", gmt, DateFormatterCache::Style::posix), inGMT);
    const auto monthDay = cache.cachedTemplateDateFormatter("MMMd");
    EXPECT_EQ(cache.cachedTemplateDateFormatter("MMMd"), monthDay);
    EXPECT_EQ(monthDay->dateFormat(), "MMM d");
    // Five entries: "yyyy" for the device's zone, GMT, Tokyo and GMT in POSIX style, plus the
    // "MMMd" template. Repeated lookups add none.
    EXPECT_EQ(cache.count(), 5u);
    {
        ScopedLocaleOverride german{Locale("de_DE")};
        EXPECT_NE(cache.cachedDateFormatter("yyyy", std::nullopt), a);
        EXPECT_EQ(cache.cachedTemplateDateFormatter("MMMd")->dateFormat(), "d. MMM");
    }
    // isoYear and yyyy are one pattern, so one formatter.
    EXPECT_EQ(T::isoYear().stringFormat(), T::yyyy().stringFormat());
}

TEST(DateFormatterCache, SharedCacheServesSeveralThreads) {
    ScopedLocaleOverride locale{Locale("en_US")};
    std::vector<std::thread> threads;
    std::atomic<int> mismatches{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                // The quoted number runs from 0 to 9 over the four threads, so 200 calls share ten
                // patterns and threads ask for the same ones: t = 0 with i = 3 and t = 3 with i =
                // 0 both want '3'. It follows the date as literal text, so the checked prefix
                // never changes.
                const auto text =
                    toString(friday, T::custom("yyyy-MM-dd '" + std::to_string(i % 7 + t) + "'"), gmt);
                if (!text.starts_with("2027-03-05 "))
                    ++mismatches;
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, 0);
}
