#pragma once
// Internal glue between the date types and ICU, shared by their .cpp files only (public
// headers stay free of ICU). UDate is milliseconds since 1970.

#include "Foundation/Calendar.h"
#include "Foundation/Locale.h"
#include "Foundation/TimeZone.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>
#include <string_view>

namespace Foundation {

struct TimeZone::Storage {
    std::string identifier;
    std::unique_ptr<const icu::TimeZone> zone;
};

struct Calendar::Storage {
    Identifier identifier;
    TimeZone timeZone;
    std::optional<Locale> locale;
    std::optional<int> firstWeekday;
    std::optional<int> minimumDaysInFirstWeek;
    // Configured once; every operation works on a clone, so copies of a Calendar value may be
    // used from several threads.
    std::unique_ptr<const icu::Calendar> prototype;
};

namespace detail {

icu::UnicodeString toICU(std::string_view text);
std::string fromICU(const icu::UnicodeString& text);

inline UDate toUDate(Date date) {
    return date.timeIntervalSince1970() * 1000.0;
}
inline Date fromUDate(UDate milliseconds) {
    return Date::fromTimeIntervalSince1970(milliseconds / 1000.0);
}

inline const icu::TimeZone& icuTimeZone(const TimeZone& zone) {
    return *zone.storage().zone;
}
icu::Locale icuLocale(const Locale& locale);
// The locale with its "calendar" keyword set, so ICU picks that calendar's patterns and names.
icu::Locale icuLocale(const Locale& locale, Calendar::Identifier calendar);
const char* icuCalendarType(Calendar::Identifier identifier);
std::optional<Calendar::Identifier> calendarIdentifier(std::string_view icuType);
// The calendar a locale names with its "calendar" keyword; Gregorian without one.
Calendar::Identifier localeCalendar(const Locale& locale);
// A locale's default calendar: its own calendar system, week rules and the given zone.
Calendar makeLocaleCalendar(const Locale& locale, const TimeZone& zone);
// A fresh, mutable ICU calendar configured like `calendar`.
std::unique_ptr<icu::Calendar> makeICUCalendar(const Calendar& calendar);

} // namespace detail
} // namespace Foundation
