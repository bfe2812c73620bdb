#pragma once
// Calendar arithmetic in one calendar system, time zone and set of week rules: the fields of a
// date, dates built from fields, adding months with end-of-month clamping (Jan 31 + 1 month =
// Feb 28/29), start of day, days in a month, and same-day/month/week tests. Days are added in
// wall-clock terms, so "+1 day" across a DST change keeps the time of day. Weekday 1 is Sunday.
// A value: copies are cheap and may be used from several threads.

#include "Foundation/Date.h"
#include "Foundation/DateComponents.h"
#include "Foundation/Locale.h"
#include "Foundation/TimeZone.h"

#include <memory>
#include <optional>
#include <set>

namespace Foundation {

class Calendar;
namespace detail {
Calendar makeLocaleCalendar(const Locale& locale, const TimeZone& zone);
}

class Calendar {
public:
    enum class Identifier {
        gregorian,
        iso8601,
        buddhist,
        japanese,
        republicOfChina,
        persian,
        indian,
        hebrew,
        islamic,
        islamicCivil,
        islamicTabular,
        islamicUmmAlQura,
        chinese,
        coptic,
        ethiopicAmeteMihret
    };
    using Component = CalendarComponent;
    // Half-open, like Range<Int>: days 1..<32 for a 31-day month.
    struct Range {
        int lowerBound = 0;
        int upperBound = 0;
        int count() const { return upperBound - lowerBound; }
        bool operator==(const Range&) const = default;
    };

    // Calendar(identifier:): the current time zone and no locale (weeks start on Sunday and the
    // first week of a year needs one day).
    explicit Calendar(Identifier identifier);
    // The device's calendar: the current locale's "calendar" keyword (Gregorian without one),
    // with the current locale's week rules and the current time zone. Read afresh at each call.
    static Calendar current();

    Identifier identifier() const;
    const TimeZone& timeZone() const;
    void setTimeZone(const TimeZone& zone);
    const std::optional<Locale>& locale() const;
    void setLocale(std::optional<Locale> locale);
    int firstWeekday() const; // 1 = Sunday ... 7 = Saturday
    void setFirstWeekday(int weekday);
    int minimumDaysInFirstWeek() const;
    void setMinimumDaysInFirstWeek(int days);

    // component(_:from:)
    int component(Component component, Date date) const;
    // dateComponents(_:from:)
    DateComponents dateComponents(const std::set<Component>& components, Date date) const;
    // dateComponents(_:from:to:): the difference, largest unit first (years, then months...).
    DateComponents dateComponents(const std::set<Component>& components, Date from, Date to) const;
    // date(from:): lenient, so month 13 is January of the next year; nil when ICU cannot compute it.
    std::optional<Date> date(const DateComponents& from) const;
    // date(byAdding:value:to:) without wrapping: larger units carry.
    std::optional<Date> date(Component byAdding, int value, Date to) const;
    // date(byAdding:to:): components are added largest first (years, months, weeks, days, ...).
    std::optional<Date> date(const DateComponents& byAdding, Date to) const;
    // The first moment of the date's day (01:00 where midnight is skipped by a DST change).
    Date startOfDay(Date date) const;
    // range(of:in:for:), e.g. (day, month) → 1..<29 for February 2026. Nil for pairs that do not nest.
    std::optional<Range> range(Component of, Component in, Date date) const;

    bool isDateInToday(Date date) const;
    bool isDateInYesterday(Date date) const;
    bool isDateInTomorrow(Date date) const;
    // isDate(_:inSameDayAs:)
    bool isDate(Date date, Date inSameDayAs) const;
    // isDate(_:equalTo:toGranularity:): both dates lie in the same unit (year, month, weekOfYear, day...).
    bool isDate(Date date, Date equalTo, Component toGranularity) const;

    bool operator==(const Calendar& other) const;

    // Opaque to callers; holds the configured ICU calendar.
    struct Storage;
    const Storage& storage() const { return *storage_; }

private:
    friend Calendar detail::makeLocaleCalendar(const Locale& locale, const TimeZone& zone);
    Calendar(Identifier identifier, TimeZone zone, std::optional<Locale> locale,
             std::optional<int> firstWeekday, std::optional<int> minimumDays);
    std::shared_ptr<const Storage> storage_;
};

} // namespace Foundation
