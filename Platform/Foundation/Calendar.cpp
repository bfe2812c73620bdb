/*
 * Does calendar arithmetic on top of ICU. A Calendar shares an immutable Storage that holds its
 * settings and a configured ICU prototype; setters build a new Storage, so earlier copies keep
 * their settings. Date operations take an ICU calendar of their own, place it at the date, then
 * read, add or compare fields. ICU is set to whole milliseconds here, so the finer rest travels
 * beside it as a fraction and is added back when a Date is made. ICU failures surface as nullopt,
 * a zero or an unset component, not as exceptions.
 */
#include "Foundation/Calendar.h"

#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/Dates/ICUDateSupport.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Foundation {
namespace {

using C = CalendarComponent;

// The ICU calendar set to `date`, with the sub-millisecond rest ICU would drop returned apart.
struct Positioned {
    std::unique_ptr<icu::Calendar> calendar;
    double fraction; // milliseconds below the whole millisecond
};

// Splits the time at the whole millisecond: 1500.25 ms sets ICU to 1500 and leaves 0.25. Rounding
// down keeps the rest from being negative before 1970 too: -0.25 ms becomes -1 and 0.75.
Positioned positioned(const Calendar& calendar, Date date) {
    auto icu = detail::makeICUCalendar(calendar);
    double ms = detail::toUDate(date);
    double whole = std::floor(ms);
    UErrorCode status = U_ZERO_ERROR;
    icu->setTime(whole, status);
    return {std::move(icu), ms - whole};
}

std::optional<Date> timeOf(const icu::Calendar& calendar, double fractionMs = 0) {
    UErrorCode status = U_ZERO_ERROR;
    UDate ms = calendar.getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return detail::fromUDate(ms + fractionMs);
}

// A failed read gives 0, which callers cannot tell from a real 0 such as midnight's hour.
int field(const icu::Calendar& calendar, UCalendarDateFields f) {
    UErrorCode status = U_ZERO_ERROR;
    int value = calendar.get(f, status);
    return U_SUCCESS(status) ? value : 0;
}

// Rounding down first keeps the part positive before 1970: -0.25 s gives 750,000,000. Rounding to
// the nearest could reach a full second, which is capped because the second itself is read
// separately from ICU.
int nanosecondOf(Date date) {
    double seconds = date.timeIntervalSince1970();
    auto ns = static_cast<long long>(std::llround((seconds - std::floor(seconds)) * 1e9));
    return static_cast<int>(std::min(ns, 999'999'999LL));
}

std::optional<int> read(const icu::Calendar& calendar, C component, Date date) {
    switch (component) {
    case C::era:
        return field(calendar, UCAL_ERA);
    case C::year:
        return field(calendar, UCAL_YEAR);
    // ICU counts months from 0, so January is 0 there and 1 here.
    case C::month:
        return field(calendar, UCAL_MONTH) + 1;
    case C::day:
        return field(calendar, UCAL_DATE);
    case C::hour:
        return field(calendar, UCAL_HOUR_OF_DAY);
    case C::minute:
        return field(calendar, UCAL_MINUTE);
    case C::second:
        return field(calendar, UCAL_SECOND);
    // Taken from the date itself, because the ICU calendar has lost everything below a
    // millisecond.
    case C::nanosecond:
        return nanosecondOf(date);
    case C::weekday:
        return field(calendar, UCAL_DAY_OF_WEEK);
    case C::weekdayOrdinal:
        return field(calendar, UCAL_DAY_OF_WEEK_IN_MONTH);
    // April is ICU month 3, and 3 / 3 + 1 gives quarter 2.
    case C::quarter:
        return field(calendar, UCAL_MONTH) / 3 + 1;
    case C::weekOfMonth:
        return field(calendar, UCAL_WEEK_OF_MONTH);
    case C::weekOfYear:
        return field(calendar, UCAL_WEEK_OF_YEAR);
    case C::yearForWeekOfYear:
        return field(calendar, UCAL_YEAR_WOY);
    }
    return std::nullopt;
}

// The ICU field that adding or subtracting `component` works on; nothing for those that have none.
std::optional<UCalendarDateFields> arithmeticField(C component) {
    switch (component) {
    case C::era:
        return UCAL_ERA;
    case C::year:
        return UCAL_YEAR;
    case C::month:
        return UCAL_MONTH;
    // Moving by weekdays means moving by days: three weekdays on is three days on.
    case C::day:
    case C::weekday:
        return UCAL_DATE;
    case C::hour:
        return UCAL_HOUR_OF_DAY;
    case C::minute:
        return UCAL_MINUTE;
    case C::second:
        return UCAL_SECOND;
    // A week is the same seven-day step whether it is counted in the month or in the year.
    case C::weekOfMonth:
    case C::weekOfYear:
        return UCAL_WEEK_OF_YEAR;
    case C::yearForWeekOfYear:
        return UCAL_YEAR_WOY;
    case C::nanosecond:
    case C::quarter:
    case C::weekdayOrdinal:
        return std::nullopt;
    }
    return std::nullopt;
}

// Average lengths, used by `add` only to judge whether a result is plausible, never to compute a
// date. The units with 0 do not get as far as that check.
double approximateSeconds(C component) {
    switch (component) {
    case C::year:
    case C::yearForWeekOfYear:
        return 365.2425 * 86400;
    case C::quarter:
        return 91.31 * 86400;
    case C::month:
        return 30.44 * 86400;
    case C::weekOfMonth:
    case C::weekOfYear:
        return 7 * 86400;
    case C::day:
    case C::weekday:
        return 86400;
    case C::hour:
        return 3600;
    case C::minute:
        return 60;
    case C::second:
        return 1;
    case C::era:
    case C::nanosecond:
    case C::weekdayOrdinal:
        return 0;
    }
    return 0;
}

// Adds one component to the positioned calendar; nanoseconds go to the fraction, quarters are
// months. Eras have no length to add.
bool add(Positioned& p, C component, int value) {
    // Adding zero succeeds for each unit, even for those refused below, such as eras.
    if (value == 0)
        return true;
    if (component == C::era)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    if (component == C::nanosecond) {
        // Nanoseconds become milliseconds, and the fraction may grow past one: 2,500,000 ns adds
        // 2.5. timeOf adds it as it is, so nothing needs carrying over into the ICU calendar.
        p.fraction += value / 1e6;
        return true;
    }
    // A failure here stays in `status`. ICU calls do nothing when handed a failed status, so the
    // one check after the addition catches it.
    const UDate before = p.calendar->getTime(status);
    if (component == C::quarter) {
        // Widened first, because neither the absolute value of the smallest int nor a tripled
        // large one fits an int. 715,827,882 quarters still pass; one more is refused.
        if (std::abs(static_cast<long long>(value)) * 3 > INT32_MAX)
            return false;
        p.calendar->add(UCAL_MONTH, value * 3, status);
    } else if (auto f = arithmeticField(component)) {
        p.calendar->add(*f, value, status);
    } else {
        return false;
    }
    if (U_FAILURE(status))
        return false;
    // ICU wraps silently when a count of years, months or days overflows its fields: a result far
    // from the expected distance is such a wrap, not a date.
    const double expected = value * approximateSeconds(component) * 1000.0;
    // Both times are whole milliseconds of the ICU calendar, so the fraction plays no part in the
    // check.
    const double moved = p.calendar->getTime(status) - before;
    // Allows a tenth of the distance plus three days, since months and years vary in length. One
    // month from 31 January to 28 February moves 28 days against an expected 30.44: the gap of
    // 2.44 is within the allowed 6.04.
    return U_SUCCESS(status) && std::abs(moved - expected) <= std::abs(expected) * 0.1 + 3 * 86400e3;
}

// The fields that name the unit containing a date; two dates are in the same unit when equal.
std::vector<int> unitKey(const icu::Calendar& calendar, C granularity) {
    auto f = [&](UCalendarDateFields name) { return field(calendar, name); };
    switch (granularity) {
    case C::era:
        return {f(UCAL_ERA)};
    case C::year:
        return {f(UCAL_ERA), f(UCAL_YEAR)};
    // Paired with the week-based year, which can differ from the calendar year in the days around
    // New Year.
    case C::yearForWeekOfYear:
        return {f(UCAL_ERA), f(UCAL_YEAR_WOY)};
    case C::quarter:
        return {f(UCAL_ERA), f(UCAL_YEAR), f(UCAL_MONTH) / 3};
    case C::month:
        // In calendars with leap months, a leap month shares its number with the regular one, and
        // only this flag tells them apart.
        return {f(UCAL_ERA), f(UCAL_YEAR), f(UCAL_MONTH), f(UCAL_IS_LEAP_MONTH)};
    // Both kinds of week compare as whole weeks. The week-based year keeps a week that spans New
    // Year in one piece, where the calendar year would split it.
    case C::weekOfMonth:
    case C::weekOfYear:
        return {f(UCAL_ERA), f(UCAL_YEAR_WOY), f(UCAL_WEEK_OF_YEAR)};
    case C::day:
    case C::weekday:
    case C::weekdayOrdinal:
        return {f(UCAL_ERA), f(UCAL_EXTENDED_YEAR), f(UCAL_DAY_OF_YEAR)};
    // An empty key tells isDate to compare these units by local clock time instead.
    case C::hour:
    case C::minute:
    case C::second:
    case C::nanosecond:
        break;
    }
    return {};
}

struct CurrentCalendarCache {
    Mutex mutex;
    std::optional<Calendar> calendar VT_GUARDED_BY(mutex);
};

} // namespace

Calendar::Calendar(Identifier identifier)
    : Calendar(identifier, TimeZone::current(), std::nullopt, std::nullopt, std::nullopt) {}

// Builds the ICU prototype once with all settings applied. An explicit `firstWeekday` or
// `minimumDays` wins over the locale's value.
Calendar::Calendar(Identifier identifier, TimeZone zone, std::optional<Locale> locale,
                   std::optional<int> firstWeekday, std::optional<int> minimumDays) {
    auto icuLocale = detail::icuLocale(locale.value_or(Locale("")), identifier);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> icu(
        icu::Calendar::createInstance(detail::icuTimeZone(zone).clone(), icuLocale, status));
    // When ICU cannot make the requested calendar, the root locale's is used, and `identifier` is
    // changed so that it reports the calendar really in use.
    if (U_FAILURE(status) || !icu) {
        status = U_ZERO_ERROR;
        icu.reset(
            icu::Calendar::createInstance(detail::icuTimeZone(zone).clone(), icu::Locale::getRoot(), status));
        identifier = Identifier::gregorian;
    }
    // Without a locale the platform's defaults apply: Sunday first, one day makes a first week.
    icu->setFirstDayOfWeek(
        static_cast<UCalendarDaysOfWeek>(firstWeekday.value_or(locale ? icu->getFirstDayOfWeek() : 1)));
    icu->setMinimalDaysInFirstWeek(
        static_cast<uint8_t>(minimumDays.value_or(locale ? icu->getMinimalDaysInFirstWeek() : 1)));
    // Of a wall time that occurs twice (the hour repeated when clocks go back), take the first.
    icu->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    // The optionals are stored as passed, not as resolved. That lets setLocale apply the new
    // locale's week rules wherever the caller gave none.
    storage_ = std::make_shared<const Storage>(
        Storage{identifier, std::move(zone), std::move(locale), firstWeekday, minimumDays, std::move(icu)});
}

Calendar Calendar::current() {
    auto locale = Locale::current();
    auto zone = TimeZone::current();
    static CurrentCalendarCache cache;
    MutexLock lock(cache.mutex);
    // Rebuilt only when the current locale or time zone differs from the cached calendar's.
    // Callers get a copy, so changing theirs leaves the cache alone.
    if (!cache.calendar || cache.calendar->locale() != locale || cache.calendar->timeZone() != zone)
        cache.calendar = detail::makeLocaleCalendar(locale, zone);
    return *cache.calendar;
}

Calendar detail::makeLocaleCalendar(const Locale& locale, const TimeZone& zone) {
    return Calendar(localeCalendar(locale), zone, locale, std::nullopt, std::nullopt);
}

Calendar::Identifier Calendar::identifier() const {
    return storage_->identifier;
}
const TimeZone& Calendar::timeZone() const {
    return storage_->timeZone;
}
const std::optional<Locale>& Calendar::locale() const {
    return storage_->locale;
}
// Read from the prototype, so this gives the value in effect even when none was set explicitly.
int Calendar::firstWeekday() const {
    return storage_->prototype->getFirstDayOfWeek();
}
int Calendar::minimumDaysInFirstWeek() const {
    return storage_->prototype->getMinimalDaysInFirstWeek();
}

void Calendar::setTimeZone(const TimeZone& zone) {
    // The reference stays valid while the new calendar is built, because the old storage is let go
    // only by the assignment afterwards.
    const auto& s = *storage_;
    *this = Calendar(s.identifier, zone, s.locale, s.firstWeekday, s.minimumDaysInFirstWeek);
}

void Calendar::setLocale(std::optional<Locale> locale) {
    const auto& s = *storage_;
    *this = Calendar(s.identifier, s.timeZone, std::move(locale), s.firstWeekday, s.minimumDaysInFirstWeek);
}

void Calendar::setFirstWeekday(int weekday) {
    // A weekday outside 1 (Sunday) to 7 (Saturday) is ignored and the calendar stays as it was.
    if (weekday < 1 || weekday > 7)
        return;
    const auto& s = *storage_;
    *this = Calendar(s.identifier, s.timeZone, s.locale, weekday, s.minimumDaysInFirstWeek);
}

void Calendar::setMinimumDaysInFirstWeek(int days) {
    if (days < 1 || days > 7)
        return;
    const auto& s = *storage_;
    *this = Calendar(s.identifier, s.timeZone, s.locale, s.firstWeekday, days);
}

int Calendar::component(Component component, Date date) const {
    auto p = positioned(*this, date);
    return read(*p.calendar, component, date).value_or(0);
}

DateComponents Calendar::dateComponents(const std::set<Component>& components, Date date) const {
    // One positioned calendar serves all the components, so they describe the same instant.
    auto p = positioned(*this, date);
    DateComponents result;
    for (auto component : components)
        result.setValue(read(*p.calendar, component, date), component);
    return result;
}

DateComponents Calendar::dateComponents(const std::set<Component>& components, Date from, Date to) const {
    auto p = positioned(*this, from);
    // Rounded down like the start, so both ends are compared in whole milliseconds.
    const UDate target = std::floor(detail::toUDate(to));
    DateComponents result;
    // Largest unit first, each counted from where the previous one stopped.
    for (auto component :
         {C::era, C::year, C::month, C::weekOfYear, C::weekOfMonth, C::day, C::hour, C::minute, C::second}) {
        if (!components.contains(component))
            continue;
        UErrorCode status = U_ZERO_ERROR;
        // fieldDifference also moves the calendar forward by the count it returns, so the next
        // unit measures only what is left. From 1 January to 15 March, month and day give 2 and
        // 14; day alone gives 73 outside a leap year. An earlier `to` gives negative counts.
        int count = p.calendar->fieldDifference(target, *arithmeticField(component), status);
        if (U_SUCCESS(status))
            result.setValue(count, component);
    }
    if (components.contains(C::nanosecond)) {
        // The start's fraction is added back here, or the count would be off by the part of a
        // millisecond that ICU does not hold. The int limit is reached after about 2.1 seconds.
        auto reached = timeOf(*p.calendar, p.fraction).value_or(from);
        // Only the rest below the larger units fits; a bare nanosecond count of a long span is clamped.
        double nanoseconds =
            std::clamp(to.timeIntervalSince(reached) * 1e9, double(INT32_MIN), double(INT32_MAX));
        result.nanosecond = static_cast<int>(std::llround(nanoseconds));
    }
    return result;
}

std::optional<Date> Calendar::date(const DateComponents& from) const {
    auto icu = detail::makeICUCalendar(*this);
    // Drops the current time, so fields that are not given take ICU's defaults. In the Gregorian
    // calendar a year of 2024 alone means midnight on 1 January 2024.
    icu->clear();
    if (from.timeZone)
        icu->setTimeZone(detail::icuTimeZone(*from.timeZone));
    // Set in this order so that an explicit day of the month wins over weekday-based fields.
    auto set = [&](const std::optional<int>& value, UCalendarDateFields f, int offset = 0) {
        // Absent values are not set at all, since ICU decides between competing fields by which
        // were set and how recently. The offset of -1 turns month 1 into ICU's month 0.
        if (value)
            icu->set(f, *value + offset);
    };
    set(from.era, UCAL_ERA);
    set(from.year, UCAL_YEAR);
    set(from.yearForWeekOfYear, UCAL_YEAR_WOY);
    set(from.month, UCAL_MONTH, -1);
    set(from.weekOfYear, UCAL_WEEK_OF_YEAR);
    set(from.weekOfMonth, UCAL_WEEK_OF_MONTH);
    set(from.weekdayOrdinal, UCAL_DAY_OF_WEEK_IN_MONTH);
    set(from.weekday, UCAL_DAY_OF_WEEK);
    set(from.day, UCAL_DATE);
    set(from.hour, UCAL_HOUR_OF_DAY);
    set(from.minute, UCAL_MINUTE);
    set(from.second, UCAL_SECOND);
    // Nanoseconds are passed on as milliseconds: 1,500,000 becomes 1.5.
    return timeOf(*icu, from.nanosecond.value_or(0) / 1e6);
}

// When the target month is shorter, ICU moves the day back to its last one: 31 January plus one
// month is the last day of February.
std::optional<Date> Calendar::date(Component byAdding, int value, Date to) const {
    auto p = positioned(*this, to);
    if (!add(p, byAdding, value))
        return std::nullopt;
    return timeOf(*p.calendar, p.fraction);
}

std::optional<Date> Calendar::date(const DateComponents& byAdding, Date to) const {
    // Units are added from large to small on the same calendar, and the order changes the result.
    // Outside a leap year, 30 January plus one month and one day goes to 28 February and then 1
    // March; adding the day first would end on 28 February. One failed addition discards the whole
    // result.
    auto p = positioned(*this, to);
    for (auto component :
         {C::era, C::year, C::yearForWeekOfYear, C::quarter, C::month, C::weekOfYear, C::weekOfMonth, C::day,
          C::weekday, C::hour, C::minute, C::second, C::nanosecond}) {
        if (auto value = byAdding.value(component); value && !add(p, component, *value))
            return std::nullopt;
    }
    return timeOf(*p.calendar, p.fraction);
}

Date Calendar::startOfDay(Date date) const {
    auto p = positioned(*this, date);
    for (auto f : {UCAL_HOUR_OF_DAY, UCAL_MINUTE, UCAL_SECOND, UCAL_MILLISECOND})
        p.calendar->set(f, 0);
    // The fraction is left out on purpose of the result: the start of a day has nothing below the
    // millisecond. If ICU fails, the date comes back unchanged.
    return timeOf(*p.calendar).value_or(date);
}

// Ranges are half-open, so `high` gets one added. For a date in February of a leap year, day in
// month is 1 to 29 and gives {1, 30}.
std::optional<Calendar::Range> Calendar::range(Component of, Component in, Date date) const {
    auto p = positioned(*this, date);
    auto actual = [&](UCalendarDateFields f, int offset = 0) -> std::optional<Range> {
        UErrorCode status = U_ZERO_ERROR;
        int low = p.calendar->getActualMinimum(f, status);
        int high = p.calendar->getActualMaximum(f, status);
        if (U_FAILURE(status))
            return std::nullopt;
        return Range{low + offset, high + offset + 1};
    };
    if (of == C::day && in == C::month)
        return actual(UCAL_DATE);
    if (of == C::day && in == C::year)
        return actual(UCAL_DAY_OF_YEAR);
    // ICU's months 0 to 11 are shifted by one, which gives {1, 13} for a year of twelve months.
    if (of == C::month && in == C::year)
        return actual(UCAL_MONTH, 1);
    if (of == C::weekOfMonth && in == C::month)
        return actual(UCAL_WEEK_OF_MONTH);
    if (of == C::weekOfYear && in == C::year)
        return actual(UCAL_WEEK_OF_YEAR);
    if (of == C::weekday && (in == C::weekOfYear || in == C::weekOfMonth))
        return Range{1, 8};
    // These are the numbers a clock shows, so the range stays {0, 24} on days when the clocks
    // change.
    if (of == C::hour && in == C::day)
        return Range{0, 24};
    if ((of == C::minute && in == C::hour) || (of == C::second && in == C::minute))
        return Range{0, 60};
    // Any other pair of components has no range here.
    return std::nullopt;
}

bool Calendar::isDateInToday(Date date) const {
    return isDate(date, Date::now());
}

bool Calendar::isDateInYesterday(Date date) const {
    // Steps by a calendar day, not by 86,400 seconds, because a day on which the clocks change is
    // shorter or longer than that.
    auto yesterday = this->date(Component::day, -1, Date::now());
    return yesterday && isDate(date, *yesterday);
}

bool Calendar::isDateInTomorrow(Date date) const {
    auto tomorrow = this->date(Component::day, 1, Date::now());
    return tomorrow && isDate(date, *tomorrow);
}

bool Calendar::isDate(Date date, Date inSameDayAs) const {
    return isDate(date, inSameDayAs, Component::day);
}

bool Calendar::isDate(Date date, Date equalTo, Component toGranularity) const {
    // ICU holds only milliseconds, so this finest unit compares the dates directly.
    if (toGranularity == C::nanosecond)
        return date == equalTo;
    auto a = positioned(*this, date);
    auto b = positioned(*this, equalTo);
    auto keyA = unitKey(*a.calendar, toGranularity);
    if (!keyA.empty())
        return keyA == unitKey(*b.calendar, toGranularity);
    // Hours, minutes, seconds: the same local unit at the same offset (01:30 happens twice when
    // clocks go back, in two different hours).
    double unit = toGranularity == C::hour ? 3600 : toGranularity == C::minute ? 60 : 1;
    // Counts units in local time, because an hour need not begin on a UTC hour: at an offset of
    // 19,800 s it begins at half past. Both 01:30s of a night when clocks go back give the same
    // count, and the offset in the pair keeps them apart.
    auto local = [&](Date d) {
        int offset = timeZone().secondsFromGMT(d);
        return std::pair(std::floor((d.timeIntervalSince1970() + offset) / unit), offset);
    };
    return local(date) == local(equalTo);
}

// Compares the week settings in effect, so a calendar explicitly set to start on Sunday equals one
// that starts there by default, if the rest matches.
bool Calendar::operator==(const Calendar& other) const {
    return identifier() == other.identifier() && timeZone() == other.timeZone() &&
           locale() == other.locale() && firstWeekday() == other.firstWeekday() &&
           minimumDaysInFirstWeek() == other.minimumDaysInFirstWeek();
}

} // namespace Foundation
