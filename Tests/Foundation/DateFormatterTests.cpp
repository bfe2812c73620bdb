/*
 * Pins down how dates become text and how text becomes dates for fixed patterns, styles and locale
 * templates. Expected instants come from plain calendar arithmetic with explicit offsets, so an
 * error in the zone handling under test cannot hide in the expectation as well. The table tests
 * build a new formatter for each row, while the later ones change a single formatter again and
 * again to show that new settings replace old ones. The last test shares one formatter between
 * threads.
 */
#include "DateTestSupport.h"

#include "Foundation/DateFormatter.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace Foundation;
using DateTestSupport::at;
using DateTestSupport::EDT;
using DateTestSupport::EST;
using Style = DateFormatter::Style;

namespace {

// Sets locale and zone explicitly so that the result does not depend on the machine's defaults.
// The zone must be an identifier the lookup knows, because its result is dereferenced at once.
std::unique_ptr<DateFormatter> formatter(const char* locale, const char* zone, const std::string& pattern) {
    auto f = std::make_unique<DateFormatter>();
    f->setLocale(Locale(locale));
    f->setTimeZone(*TimeZone::fromIdentifier(zone));
    f->setDateFormat(pattern);
    return f;
}

const char* const posix = "en_US_POSIX";
const char* const ny = "America/New_York";
const Date instant = at(2026, 12, 15, 18, 30); // 13:30 in New York

} // namespace

TEST(DateFormatter, FormatsPatternsInLocalesAndZones) {
    struct Case {
        const char* locale;
        const char* zone;
        const char* pattern;
        Date date;
        const char* expected;
    };
    // New York moves from -5:00 to -4:00 at 07:00 GMT on 8 March 2026, so one second after
    // 01:59:59 EST the clock reads 03:00:00 EDT. On 1 November both 05:30 and 06:30 GMT read
    // 01:30, and only the zone name tells them apart. For Kolkata, 18:30 plus 5:30 is exactly
    // midnight and must print as 00:00, not 24:00.
    const Case cases[] = {
        {posix, "GMT", "yyyy-MM-dd'T'HH:mm:ss", instant, "2026-12-15T18:30:00"},
        {posix, ny, "yyyy-MM-dd'T'HH:mm:ss", instant, "2026-12-15T13:30:00"},
        {posix, ny, "yyyy-MM-dd'T'HH:mm:ssZ", instant, "2026-12-15T13:30:00-0500"},
        {posix, ny, "yyyy-MM-dd'T'HH:mm:ss.SSSZ", instant + 0.25, "2026-12-15T13:30:00.250-0500"},
        {posix, ny, "EEE, d MMM yyyy HH:mm:ss ZZZ", instant, "Tue, 15 Dec 2026 13:30:00 -0500"},
        {"en_US", ny, "EEEE, MMM d", instant, "Tuesday, Dec 15"},
        {"en_US", "Asia/Tokyo", "EEEE, MMM d", instant, "Wednesday, Dec 16"},
        {"en_US", ny, "h:mm a", instant, "1:30 PM"},
        {"en_US", ny, "h a", instant, "1 PM"},
        {"en_US", ny, "MMMM, yyyy", instant, "December, 2026"},
        {"en_US", ny, "E", instant, "Tue"},
        {"en_US", ny, "d", at(2026, 12, 5, 12), "5"},
        {"en_US", "Asia/Kolkata", "HH:mm", instant, "00:00"},
        {"de_DE", "Europe/Berlin", "EEEE, d. MMMM yyyy", instant, "Dienstag, 15. Dezember 2026"},
        // Across the spring-forward and fall-back changes in New York.
        {"en_US", ny, "yyyy-MM-dd HH:mm:ss z", at(2026, 3, 8, 6, 59, 59), "2026-03-08 01:59:59 EST"},
        {"en_US", ny, "yyyy-MM-dd HH:mm:ss z", at(2026, 3, 8, 7, 0, 0), "2026-03-08 03:00:00 EDT"},
        {"en_US", ny, "HH:mm z", at(2026, 11, 1, 5, 30), "01:30 EDT"},
        {"en_US", ny, "HH:mm z", at(2026, 11, 1, 6, 30), "01:30 EST"},
        {"en_US", "Europe/London", "HH:mm zzzz", at(2026, 7, 1, 12), "13:00 British Summer Time"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatter(c.locale, c.zone, c.pattern)->string(c.date), c.expected)
            << c.pattern << " " << c.zone;
}

TEST(DateFormatter, ParsesPatternsAndFillsMissingFieldsFrom2000) {
    struct Case {
        const char* locale;
        const char* zone;
        const char* pattern;
        const char* text;
        Date expected;
    };
    // An offset in the text wins over the formatter's zone: 20:30 at +0200 is 18:30 GMT even with
    // New York set. A skipped time is read with the offset from before the gap: 02:30 at -5:00 is
    // 07:30 GMT, which New York shows as 03:30 EDT. In São Paulo the skipped hour starts at
    // midnight, so a date without a time lands on 01:00.
    const Case cases[] = {
        {posix, "GMT", "yyyy-MM-dd'T'HH:mm:ss", "2026-12-15T18:30:00", instant},
        {posix, ny, "yyyy-MM-dd'T'HH:mm:ss", "2026-12-15T13:30:00", instant},
        {posix, ny, "yyyy-MM-dd'T'HH:mm:ssZ", "2026-12-15T20:30:00+0200", instant},
        {posix, ny, "yyyy-MM-dd'T'HH:mm:ss.SSSZ", "2026-12-15T18:30:00.500+0000", instant + 0.5},
        {posix, ny, "yyyy-MM-dd", "2026-07-04", at(2026, 7, 4, 0, 0, 0, EDT)},
        {posix, ny, "HH:mm:ss", "08:30:00", at(2000, 1, 1, 8, 30, 0, EST)},
        {posix, ny, "yyyy", "2015", at(2015, 1, 1, 0, 0, 0, EST)},
        {"en_US", ny, "h:mm a", "1:30 PM", at(2000, 1, 1, 13, 30, 0, EST)},
        {"en_US", ny, "MMM d, yyyy", "Mar 8, 2026", at(2026, 3, 8, 0, 0, 0, EST)},
        {"de_DE", "Europe/Berlin", "d. MMMM yyyy", "15. Dezember 2026", at(2026, 12, 15, 0, 0, 0, 60)},
        {"en_US", ny, "HH:mm z", "01:30 EST", at(2000, 1, 1, 1, 30, 0, EST)},
        // Wall times a DST change skips: valid fields, so the time after the gap.
        {posix, ny, "yyyy-MM-dd HH:mm", "2026-03-08 02:30", at(2026, 3, 8, 3, 30, 0, EDT)},
        {posix, "America/Sao_Paulo", "yyyy-MM-dd", "2018-11-04", at(2018, 11, 4, 1, 0, 0, -120)},
    };
    for (const auto& c : cases) {
        auto parsed = formatter(c.locale, c.zone, c.pattern)->date(c.text);
        // A fatal check, because the next line dereferences the result.
        ASSERT_TRUE(parsed) << c.pattern << " / " << c.text;
        EXPECT_DOUBLE_EQ(parsed->timeIntervalSince1970(), c.expected.timeIntervalSince1970()) << c.text;
    }
}

TEST(DateFormatter, MalformedTextGivesNil) {
    struct Case {
        const char* locale;
        const char* pattern;
        // Held as a std::string so that a text can contain a NUL. The row built with length 20
        // would end after "2026-12-15" as a C string and would then only repeat the date-only row.
        std::string text;
    };
    // The rows below keep pointers from c_str(), so this string must outlive the table and must
    // not change.
    const std::string iso = "yyyy-MM-dd'T'HH:mm:ss";
    // The whole text has to match the whole pattern: a trailing Z, a missing seconds field or a
    // space instead of the quoted T each fail. Fields are not rolled over either, so 30 February
    // does not become 2 March and hour 24 does not become the next day.
    const Case cases[] = {
        {posix, iso.c_str(), ""},
        {posix, iso.c_str(), "2026-12-15"},
        {posix, iso.c_str(), "2026-12-15T18:30"},
        {posix, iso.c_str(), "2026-12-15T18:30:00Z"},
        {posix, iso.c_str(), "2026-12-15 18:30:00"},
        {posix, iso.c_str(), "2026-13-15T18:30:00"},
        {posix, iso.c_str(), "2026-02-30T10:00:00"},
        {posix, iso.c_str(), "2026-12-15T25:00:00"},
        {posix, iso.c_str(), "2026-12-15T18:61:00"},
        {posix, iso.c_str(), "abcd-ef-ghTij:kl:mn"},
        {posix, iso.c_str(), "2026-12-15T18:30:00\xff"},
        {posix, iso.c_str(), std::string("2026-12-15\0T18:30:00", 20)},
        {posix, "yyyy", "99999999999999999999999"},
        {posix, "HH:mm:ss", "24:00:00"},
        {"en_US", "MMM d, yyyy", "Foo 8, 2026"},
        {"en_US", "h:mm a", "1:30 XM"},
        {"en_US", "h:mm a", "13:30 PM"},
        {"en_US", "EEEE, MMM d", "Tuesday,"},
        {"en_US", "", "2026"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(formatter(c.locale, ny, c.pattern)->date(c.text)) << c.pattern << " / " << c.text;
}

TEST(DateFormatter, StylesUsePlainSpacesAndReadBackAcrossZonesAndDST) {
    DateFormatter f;
    f.setLocale(Locale("en_US"));
    f.setTimeZone(*TimeZone::fromIdentifier(ny));
    f.setDateStyle(Style::medium);
    f.setTimeStyle(Style::long_);
    EXPECT_EQ(f.dateFormat(), "MMM d, y, h:mm:ss a z");
    EXPECT_EQ(f.string(instant), "Dec 15, 2026, 1:30:00 PM EST");
    EXPECT_EQ(f.string(at(2026, 7, 1, 16)), "Jul 1, 2026, 12:00:00 PM EDT");
    // Text from systems that put U+202F before AM/PM reads the same.
    EXPECT_EQ(f.date("Dec 15, 2026, 1:30:00\u202FPM EST"), instant);
    // With both styles set the pattern includes a time, so a date alone is incomplete and is not
    // filled up with midnight.
    EXPECT_FALSE(f.date("Dec 15, 2026"));

    for (const char* zone :
         {ny, "America/Los_Angeles", "Europe/London", "Asia/Tokyo", "Asia/Kolkata", "GMT"}) {
        f.setTimeZone(*TimeZone::fromIdentifier(zone));
        // The instants sit around zone changes: 1 November gives 01:30 twice in New York, and
        // 01:30 GMT on 29 March is half an hour after London moves its clocks. Reading back works
        // only because the long time style writes the zone. All the instants are whole seconds,
        // since the style prints no fraction and equality is exact.
        for (Date date : {instant, at(2026, 3, 8, 6, 59, 59), at(2026, 3, 8, 7, 0, 0), at(2026, 11, 1, 5, 30),
                          at(2026, 11, 1, 6, 30), at(2026, 3, 29, 1, 30)}) {
            auto text = f.string(date);
            EXPECT_EQ(f.date(text), date) << zone << ": " << text;
        }
    }

    struct StyleCase {
        Style date, time;
        const char* expected;
    };
    f.setTimeZone(*TimeZone::fromIdentifier(ny));
    for (auto c : {StyleCase{Style::short_, Style::short_, "12/15/26, 1:30 PM"},
                   StyleCase{Style::medium, Style::none, "Dec 15, 2026"},
                   StyleCase{Style::none, Style::full, "1:30:00 PM Eastern Standard Time"},
                   StyleCase{Style::full, Style::none, "Tuesday, December 15, 2026"},
                   StyleCase{Style::none, Style::none, ""}}) {
        // The same formatter runs through the rows, so each pair of styles must fully replace the
        // one before it. With none for both, the pattern is empty and so is the text.
        f.setDateStyle(c.date);
        f.setTimeStyle(c.time);
        EXPECT_EQ(f.string(instant), c.expected);
    }
}

TEST(DateFormatter, TemplatesFollowTheLocale) {
    struct Case {
        const char* locale;
        const char* dateTemplate;
        const char* expected;
    };
    for (auto c : {Case{"en_US", "MM/dd/yyyy", "12/15/2026"}, Case{"de_DE", "MM/dd/yyyy", "15.12.2026"},
                   Case{"en_GB", "MMMMd", "15 December"}, Case{"en_US", "jmm", "1:30 PM"}}) {
        DateFormatter f;
        f.setLocale(Locale(c.locale));
        f.setTimeZone(*TimeZone::fromIdentifier(ny));
        // A template names the wanted fields, not their order or punctuation, so "MM/dd/yyyy"
        // comes out as 15.12.2026 in German. The j in "jmm" asks for the hour form the locale
        // prefers, here 12-hour with PM.
        f.setLocalizedDateFormatFromTemplate(c.dateTemplate);
        EXPECT_EQ(f.string(instant), c.expected) << c.locale << " " << c.dateTemplate;
    }
}

TEST(DateFormatter, DefaultsComeFromTheDeviceAndChangesRebuild) {
    {
        // Both overrides are in place before the formatter is created and end with this block.
        // 18:30 GMT is 03:30 on Wednesday the 16th in Tokyo, so the expected text proves that
        // language and zone were both picked up.
        ScopedLocaleOverride german(Locale("de_DE"));
        ScopedTimeZoneOverride tokyo(*TimeZone::fromIdentifier("Asia/Tokyo"));
        DateFormatter f;
        f.setDateFormat("EEEE HH:mm");
        EXPECT_EQ(f.string(instant), "Mittwoch 03:30");
        EXPECT_EQ(f.calendar().identifier(), Calendar::Identifier::gregorian);
    }
    {
        ScopedLocaleOverride thai(Locale("th_TH@calendar=buddhist"));
        DateFormatter f;
        f.setDateFormat("yyyy");
        // The Buddhist calendar counts 543 years ahead: 2026 + 543 = 2569. Setting the Gregorian
        // calendar after this first use must change the next result, so nothing prepared for the
        // old calendar may be reused.
        EXPECT_EQ(f.string(instant), "2569");
        f.setCalendar(Calendar(Calendar::Identifier::gregorian));
        EXPECT_EQ(f.string(instant), "2026");
    }
    DateFormatter f;
    f.setLocale(Locale(posix));
    f.setDateFormat("HH:mm");
    // No zone was set and no override is alive here, so this expects the default zone of the test
    // run to be five hours behind GMT in December, as New York is.
    EXPECT_EQ(f.string(instant), "13:30");
    f.setTimeZone(TimeZone::gmt());
    EXPECT_EQ(f.string(instant), "18:30");
    f.setDateStyle(Style::short_); // styles replace the pattern...
    EXPECT_NE(f.dateFormat(), "HH:mm");
    f.setDateFormat("yyyy"); // ...and a pattern replaces styles
    EXPECT_EQ(f.string(instant), "2026");
}

TEST(DateFormatter, OneFormatterServesSeveralThreads) {
    auto f = formatter(posix, "GMT", "yyyy-MM-dd'T'HH:mm:ss");
    std::vector<std::thread> threads;
    std::atomic<int> mismatches = 0;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                // Days stop at 28 so that every month has them, and the year differs per thread so
                // that mixed-up results show. For t = 1 and i = 40 this is 13 May 2021, 16:00.
                Date date = at(2020 + t, 1 + i % 12, 1 + i % 28, i % 24);
                if (f->date(f->string(date)) != date)
                    ++mismatches;
            }
        });
    for (auto& thread : threads)
        thread.join();
    // The joins come first, so all 800 round trips have finished before the count is read.
    EXPECT_EQ(mismatches, 0);
}
