/*
 * Pins down date arithmetic around month ends, leap days and clock changes, along with the time
 * zone and locale rules it rests on. Expected instants are built with an explicit UTC offset, so
 * they do not depend on the calendar under test. Most tests use New York, where clocks go forward
 * in March and back in November. Current zone, locale and time are process-wide; tests replace
 * them through scoped overrides that end with their block.
 */
#include "DateTestSupport.h"

#include "Foundation/Calendar.h"
#include "Foundation/Testing/VirtualClock.h"

#include <gtest/gtest.h>

using namespace Foundation;
using DateTestSupport::at;
using DateTestSupport::EDT;
using DateTestSupport::EST;
using Component = Calendar::Component;

namespace {

// Sets the zone explicitly, so results do not depend on the current one. The identifier must be
// known, because the optional is dereferenced without a check.
Calendar gregorian(const char* zone = "America/New_York") {
    Calendar calendar(Calendar::Identifier::gregorian);
    calendar.setTimeZone(*TimeZone::fromIdentifier(zone));
    return calendar;
}

} // namespace

TEST(TimeZone, IdentifiersOffsetsAndCurrent) {
    EXPECT_FALSE(TimeZone::fromIdentifier("Mars/Olympus_Mons"));
    EXPECT_FALSE(TimeZone::fromIdentifier(""));
    auto ny = *TimeZone::fromIdentifier("America/New_York");
    // The offset belongs to a date, not to the zone: the same zone gives -5 hours in January and
    // -4 in July.
    EXPECT_EQ(ny.secondsFromGMT(at(2026, 1, 15)), -5 * 3600);
    EXPECT_EQ(ny.secondsFromGMT(at(2026, 7, 15)), -4 * 3600);
    EXPECT_TRUE(ny.isDaylightSavingTime(at(2026, 7, 15)));
    EXPECT_EQ(TimeZone::fromIdentifier("Asia/Kolkata")->secondsFromGMT(at(2026, 1, 1)), 5 * 3600 + 1800);

    // A zone made from an offset has no summer time, so July still gives -5 hours. Both spellings,
    // "GMT-05:00" and "GMT-0500", denote the same zone.
    auto fixed = *TimeZone::fromSecondsFromGMT(-5 * 3600);
    EXPECT_EQ(fixed.identifier(), "GMT-05:00");
    EXPECT_EQ(fixed.secondsFromGMT(at(2026, 7, 15)), -5 * 3600);
    EXPECT_EQ(TimeZone::fromIdentifier("GMT-0500"), fixed);
    EXPECT_EQ(TimeZone::fromSecondsFromGMT(0), TimeZone::gmt());
    // Offsets have a limit: 19 hours gives no zone rather than a clamped one.
    EXPECT_FALSE(TimeZone::fromSecondsFromGMT(19 * 3600));
    EXPECT_EQ(ny.hashValue(), TimeZone::fromIdentifier("America/New_York")->hashValue());
    EXPECT_NE(ny.hashValue(), TimeZone::gmt().hashValue());

    EXPECT_EQ(TimeZone::current(), ny); // the test main sets TZ
    {
        // The override ends at the closing brace, and the check after the block proves that the
        // earlier zone is back. Calendar::current() picks up the zone when it is called.
        ScopedTimeZoneOverride tokyo(*TimeZone::fromIdentifier("Asia/Tokyo"));
        EXPECT_EQ(TimeZone::current().identifier(), "Asia/Tokyo");
        EXPECT_EQ(Calendar::current().timeZone().identifier(), "Asia/Tokyo");
    }
    EXPECT_EQ(TimeZone::current(), ny);
}

TEST(Locale, CurrentAndPreferredLanguagesCanBePinned) {
    {
        ScopedLocaleOverride german(Locale("de_DE"));
        EXPECT_EQ(Locale::current().identifier(), "de_DE");
        EXPECT_EQ(Locale::current().languageCode(), "de");
        EXPECT_EQ(Locale::current().regionCode(), "DE");
        // Independent of the locale override above: the languages are those given here, not
        // derived from de_DE.
        ScopedPreferredLanguagesOverride languages({"fr-FR", "en"});
        EXPECT_EQ(Locale::preferredLanguages(), (std::vector<std::string>{"fr-FR", "en"}));
    }
    EXPECT_FALSE(Locale::preferredLanguages().empty());
    // A hyphen separates language and region as well as an underscore does.
    EXPECT_EQ(Locale("en-GB").regionCode(), "GB");
}

TEST(Calendar, AddingClampsToMonthEndsAndKeepsWallTimeAcrossDST) {
    struct Case {
        Date start;
        Component component;
        int value;
        Date expected;
    };
    // Days, weeks, months and years keep the wall time, so the offset may change: March 31 09:00
    // EDT minus a month is February 28 09:00 EST. Hours and minutes add elapsed time. A day
    // missing from the target month becomes its last one: February 29, 2024 plus one year is
    // February 28, 2025, but plus four years it stays the 29th. A day step onto the repeated 01:30
    // picks the first, in EDT.
    const Case cases[] = {
        {at(2027, 1, 31, 12, 0, 0, EST), Component::month, 1, at(2027, 2, 28, 12, 0, 0, EST)},
        {at(2024, 1, 31, 12, 0, 0, EST), Component::month, 1, at(2024, 2, 29, 12, 0, 0, EST)},
        {at(2026, 3, 31, 9, 0, 0, EDT), Component::month, -1, at(2026, 2, 28, 9, 0, 0, EST)},
        {at(2026, 12, 31, 9, 0, 0, EST), Component::month, 2, at(2027, 2, 28, 9, 0, 0, EST)},
        {at(2026, 5, 31, 9, 0, 0, EDT), Component::month, 1, at(2026, 6, 30, 9, 0, 0, EDT)},
        {at(2024, 2, 29, 9, 0, 0, EST), Component::year, 1, at(2025, 2, 28, 9, 0, 0, EST)},
        {at(2024, 2, 29, 9, 0, 0, EST), Component::year, 4, at(2028, 2, 29, 9, 0, 0, EST)},
        {at(2026, 12, 31, 9, 0, 0, EST), Component::day, 1, at(2027, 1, 1, 9, 0, 0, EST)},
        {at(2026, 12, 15, 13, 30, 0, EST), Component::day, 20, at(2027, 1, 4, 13, 30, 0, EST)},
        {at(2026, 1, 31, 9, 0, 0, EST), Component::weekOfYear, 1, at(2026, 2, 7, 9, 0, 0, EST)},
        {at(2026, 10, 31, 23, 50, 0, EDT), Component::minute, 15, at(2026, 11, 1, 0, 5, 0, EDT)},
        // Spring forward: one day later is the same wall time, 23 hours of elapsed time.
        {at(2027, 3, 13, 12, 0, 0, EST), Component::day, 1, at(2027, 3, 14, 12, 0, 0, EDT)},
        {at(2027, 3, 13, 12, 0, 0, EST), Component::hour, 24, at(2027, 3, 14, 13, 0, 0, EDT)},
        // Fall back: hours are elapsed time, so 01:30 comes twice.
        {at(2026, 11, 1, 0, 30, 0, EDT), Component::hour, 1, at(2026, 11, 1, 1, 30, 0, EDT)},
        {at(2026, 11, 1, 0, 30, 0, EDT), Component::hour, 2, at(2026, 11, 1, 1, 30, 0, EST)},
        {at(2026, 10, 31, 1, 30, 0, EDT), Component::day, 1, at(2026, 11, 1, 1, 30, 0, EDT)},
        {at(2026, 12, 15, 13, 30, 0.25, EST), Component::day, 1, at(2026, 12, 16, 13, 30, 0.25, EST)},
    };
    auto calendar = gregorian();
    for (const auto& c : cases) {
        auto result = calendar.date(c.component, c.value, c.start);
        ASSERT_TRUE(result);
        // Compares seconds as doubles, so the row starting at a quarter second also shows that
        // fractions survive the addition.
        EXPECT_DOUBLE_EQ(result->timeIntervalSince1970(), c.expected.timeIntervalSince1970())
            << c.start.timeIntervalSince1970() << " + " << c.value << " (" << static_cast<int>(c.component)
            << ")";
    }
    // The last day of a month: its first day plus one month minus one day, in one step.
    DateComponents monthMinusDay;
    // February 1 plus one month is March 1, and one day back is February 29 in 2024. Fields left
    // unset add nothing.
    monthMinusDay.month = 1;
    monthMinusDay.day = -1;
    EXPECT_EQ(calendar.date(monthMinusDay, at(2024, 2, 1, 0, 0, 0, EST)), at(2024, 2, 29, 0, 0, 0, EST));
    // Counts beyond what the calendar can hold give no date rather than a wrapped one.
    EXPECT_FALSE(calendar.date(Component::year, 2'000'000'000, at(2026, 1, 1)));
    EXPECT_FALSE(calendar.date(Component::month, -2'000'000'000, at(2026, 1, 1)));
    // The same count in seconds is about 63 years and stays in range: the limit applies to the
    // resulting date, not to the number.
    EXPECT_TRUE(calendar.date(Component::second, 2'000'000'000, at(2026, 1, 1)));
}

TEST(Calendar, ComponentsAndDatesFromComponents) {
    auto calendar = gregorian();
    auto date = at(2026, 12, 15, 13, 30, 5.5, EST);
    // Fields that are asked for are filled in and others stay empty, which is why era has no value
    // below. The 5.5 seconds split into second 5 and nanosecond 500,000,000.
    auto c = calendar.dateComponents({Component::year, Component::month, Component::day, Component::hour,
                                      Component::minute, Component::second, Component::nanosecond,
                                      Component::weekday},
                                     date);
    EXPECT_EQ(c.year, 2026);
    EXPECT_EQ(c.month, 12);
    EXPECT_EQ(c.day, 15);
    EXPECT_EQ(c.hour, 13);
    EXPECT_EQ(c.minute, 30);
    EXPECT_EQ(c.second, 5);
    EXPECT_EQ(c.nanosecond, 500'000'000);
    EXPECT_EQ(c.weekday, 3); // Tuesday; 1 is Sunday
    EXPECT_FALSE(c.era);
    EXPECT_EQ(calendar.component(Component::weekday, at(2027, 1, 4, 12, 0, 0, EST)), 2);
    // 13:30 EST is 18:30 UTC and 03:30 the next morning in Tokyo, so the same instant falls on the
    // 16th there.
    EXPECT_EQ(gregorian("Asia/Tokyo").component(Component::day, date), 16);

    // Missing smaller fields take their first value: with year and month alone the result is
    // midnight on the 1st.
    DateComponents yearMonth;
    yearMonth.year = 2026;
    yearMonth.month = 2;
    EXPECT_EQ(calendar.date(yearMonth), at(2026, 2, 1, 0, 0, 0, EST));
    yearMonth.month = 13; // lenient: carries into the next year
    EXPECT_EQ(calendar.date(yearMonth), at(2027, 1, 1, 0, 0, 0, EST));
    // A zone in the components overrides the calendar's. Month 13 is still set, so the result is
    // January 1, 2027, now at midnight GMT.
    yearMonth.timeZone = TimeZone::gmt();
    EXPECT_EQ(calendar.date(yearMonth), at(2027, 1, 1));
}

TEST(Calendar, DifferencesCountWholeUnits) {
    auto calendar = gregorian();
    struct Case {
        Date from, to;
        int years;
    };
    // A year counts once it is complete: one hour before the 36th anniversary the answer is 35.
    // Swapping the ends flips the sign. From February 29, 2024 a year is complete on February 28,
    // 2025, matching the clamping used when adding.
    const Case cases[] = {
        {at(1990, 6, 15, 0, 0, 0, EDT), at(2026, 6, 14, 23, 0, 0, EDT), 35},
        {at(1990, 6, 15, 0, 0, 0, EDT), at(2026, 6, 15, 0, 0, 0, EDT), 36},
        {at(2026, 6, 15, 0, 0, 0, EDT), at(1990, 6, 15, 0, 0, 0, EDT), -36},
        {at(2024, 2, 29, 0, 0, 0, EST), at(2025, 2, 28, 0, 0, 0, EST), 1},
        {at(2026, 1, 1), at(2026, 1, 1), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(calendar.dateComponents({Component::year}, c.from, c.to).year, c.years);

    // Larger units are taken out first, each from where the last one ended: January 31 10:00 to
    // February 28 10:00, to March 2 10:00, then 2 hours to noon.
    auto diff = calendar.dateComponents({Component::month, Component::day, Component::hour},
                                        at(2026, 1, 31, 10, 0, 0, EST), at(2026, 3, 2, 12, 0, 0, EST));
    EXPECT_EQ(diff.month, 1);
    EXPECT_EQ(diff.day, 2); // Jan 31 + 1 month = Feb 28, then 2 days
    EXPECT_EQ(diff.hour, 2);
    // A unit that was not requested stays empty instead of being zero.
    EXPECT_FALSE(diff.year);
}

TEST(Calendar, StartOfDayAndSameDayAcrossDST) {
    auto ny = gregorian();
    // Clocks went forward that morning, so 15:00 is 14 elapsed hours after midnight. Subtracting
    // 15 hours would land at 23:00 the day before. In November the gap is 16 hours.
    EXPECT_EQ(ny.startOfDay(at(2026, 3, 8, 15, 0, 0, EDT)), at(2026, 3, 8, 0, 0, 0, EST));
    EXPECT_EQ(ny.startOfDay(at(2026, 11, 1, 15, 0, 0, EST)), at(2026, 11, 1, 0, 0, 0, EDT));
    // The start of a day maps to itself.
    EXPECT_EQ(ny.startOfDay(at(2026, 11, 1, 0, 0, 0, EDT)), at(2026, 11, 1, 0, 0, 0, EDT));
    // Midnight did not exist in São Paulo on 2018-11-04: the day began at 01:00.
    EXPECT_EQ(gregorian("America/Sao_Paulo").startOfDay(at(2018, 11, 4, 12, 0, 0, -120)),
              at(2018, 11, 4, 1, 0, 0, -120));

    // The offsets differ but both instants fall on March 8 in New York. The next pair is 40
    // minutes apart, yet midnight lies between them.
    EXPECT_TRUE(ny.isDate(at(2026, 3, 8, 0, 30, 0, EST), at(2026, 3, 8, 23, 30, 0, EDT)));
    EXPECT_FALSE(ny.isDate(at(2026, 3, 8, 23, 30, 0, EDT), at(2026, 3, 9, 0, 10, 0, EDT)));
    // The same two instants are one day in Los Angeles.
    EXPECT_TRUE(gregorian("America/Los_Angeles")
                    .isDate(at(2026, 3, 8, 23, 30, 0, EDT), at(2026, 3, 9, 0, 10, 0, EDT)));
    // The repeated 01:30 belongs to two different hours.
    EXPECT_FALSE(ny.isDate(at(2026, 11, 1, 1, 30, 0, EDT), at(2026, 11, 1, 1, 30, 0, EST), Component::hour));
    // Both times are in the second pass through the hour, after the clocks went back.
    EXPECT_TRUE(ny.isDate(at(2026, 11, 1, 1, 5, 0, EST), at(2026, 11, 1, 1, 55, 0, EST), Component::hour));
}

TEST(Calendar, GranularityAndWeekRules) {
    auto us = gregorian();
    // The locale decides the first day of the week, 1 for Sunday in the US and 2 for Monday in
    // Germany. Without a locale set, the calendar starts on Sunday.
    us.setLocale(Locale("en_US"));
    auto german = gregorian();
    german.setLocale(Locale("de_DE"));
    EXPECT_EQ(us.firstWeekday(), 1);
    EXPECT_EQ(german.firstWeekday(), 2);
    EXPECT_EQ(Calendar(Calendar::Identifier::gregorian).firstWeekday(), 1);

    auto saturday = at(2026, 12, 12, 12, 0, 0, EST), sunday = at(2026, 12, 13, 12, 0, 0, EST),
         monday = at(2026, 12, 14, 12, 0, 0, EST);
    // The same weekend is split differently: a US week begins on December 13, a German one on
    // December 14.
    EXPECT_FALSE(us.isDate(saturday, sunday, Component::weekOfYear));
    EXPECT_TRUE(us.isDate(sunday, monday, Component::weekOfYear));
    EXPECT_TRUE(german.isDate(saturday, sunday, Component::weekOfYear));
    EXPECT_FALSE(german.isDate(sunday, monday, Component::weekOfYear));
    // A week that spans New Year is one week.
    EXPECT_TRUE(
        us.isDate(at(2025, 12, 31, 12, 0, 0, EST), at(2026, 1, 2, 12, 0, 0, EST), Component::weekOfYear));

    EXPECT_TRUE(us.isDate(at(2026, 2, 1, 0, 0, 0, EST), at(2026, 2, 28, 23, 0, 0, EST), Component::month));
    // Equal month numbers are not enough; the year must match as well.
    EXPECT_FALSE(us.isDate(at(2026, 2, 1, 12, 0, 0, EST), at(2027, 2, 1, 12, 0, 0, EST), Component::month));
    EXPECT_FALSE(us.isDate(at(2026, 12, 31, 23, 0, 0, EST), at(2027, 1, 1, 0, 0, 0, EST), Component::year));

    struct DaysCase {
        Date date;
        int days;
    };
    // 1900 is not a leap year and 2000 is, by the century rule. The dates are midnight UTC, the
    // evening of the 9th in New York; mid-month days keep that shift from changing the month.
    for (auto c :
         {DaysCase{at(2024, 2, 10), 29}, DaysCase{at(2026, 2, 10), 28}, DaysCase{at(2026, 12, 10), 31},
          DaysCase{at(2026, 4, 10), 30}, DaysCase{at(1900, 2, 10), 28}, DaysCase{at(2000, 2, 10), 29}}) {
        auto range = us.range(Component::day, Component::month, c.date);
        ASSERT_TRUE(range);
        EXPECT_EQ(range->lowerBound, 1);
        EXPECT_EQ(range->count(), c.days);
    }
    // The smaller unit must come first; asking for the months in a day has no answer.
    EXPECT_FALSE(us.range(Component::month, Component::day, at(2026, 1, 1)));
}

TEST(Calendar, TodayYesterdayTomorrowFollowTheClock) {
    // Starts one minute before midnight in New York, so a small step changes the day.
    auto clock = std::make_shared<VirtualClock>(at(2026, 12, 15, 23, 59, 0, EST).timeIntervalSince1970());
    ScopedClockOverride useClock(clock);
    auto calendar = Calendar::current();
    EXPECT_TRUE(calendar.isDateInToday(at(2026, 12, 15, 0, 0, 0, EST)));
    EXPECT_FALSE(calendar.isDateInToday(at(2026, 12, 16, 0, 0, 0, EST)));
    EXPECT_TRUE(calendar.isDateInTomorrow(at(2026, 12, 16, 0, 0, 0, EST)));
    EXPECT_TRUE(calendar.isDateInYesterday(at(2026, 12, 14, 23, 59, 0, EST)));
    // Moves to 00:01 on December 16. The calendar was created before the step, so the checks below
    // show that it reads the clock on each call rather than at creation.
    clock->advance(120); // past midnight
    EXPECT_TRUE(calendar.isDateInYesterday(at(2026, 12, 15, 12, 0, 0, EST)));
    EXPECT_TRUE(calendar.isDateInToday(at(2026, 12, 16, 0, 0, 0, EST)));
}

TEST(Calendar, DeviceCalendarComesFromTheLocale) {
    EXPECT_EQ(Calendar::current().identifier(), Calendar::Identifier::gregorian);
    // The calendar keyword in the identifier selects the Buddhist calendar, whose years run 543
    // ahead: 2026 + 543 = 2569. Months are unchanged.
    ScopedLocaleOverride thai(Locale("th_TH@calendar=buddhist"));
    auto calendar = Calendar::current();
    EXPECT_EQ(calendar.identifier(), Calendar::Identifier::buddhist);
    // Noon UTC is 08:00 in New York, still June 1. Midnight UTC would be the evening of May 31
    // there and give month 5 below.
    EXPECT_EQ(calendar.component(Component::year, at(2026, 6, 1, 12)), 2569);
    EXPECT_EQ(calendar.component(Component::month, at(2026, 6, 1, 12)), 6);
}
