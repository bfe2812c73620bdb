#pragma once
// Phrases a date relative to another in words: "in 3 days", "2 hours ago", "in 0 seconds". The
// largest whole unit between the two dates is used (years, months, weeks, days, hours, minutes,
// seconds). Follows the current locale and calendar unless set. Safe to share between threads.

#include "Foundation/Calendar.h"
#include "Foundation/Date.h"
#include "Foundation/Locale.h"

#include <memory>
#include <string>

namespace Foundation {

class RelativeDateTimeFormatter {
public:
    // `short` is a C++ keyword, hence the underscore.
    enum class UnitsStyle { full, spellOut, short_, abbreviated };
    // numeric: "1 day ago"; named: "yesterday".
    enum class DateTimeStyle { numeric, named };

    RelativeDateTimeFormatter();
    ~RelativeDateTimeFormatter();
    RelativeDateTimeFormatter(const RelativeDateTimeFormatter&) = delete;
    RelativeDateTimeFormatter& operator=(const RelativeDateTimeFormatter&) = delete;

    UnitsStyle unitsStyle() const;
    void setUnitsStyle(UnitsStyle style);
    DateTimeStyle dateTimeStyle() const;
    void setDateTimeStyle(DateTimeStyle style);
    Locale locale() const;
    void setLocale(const Locale& locale);
    Calendar calendar() const;
    void setCalendar(const Calendar& calendar);

    // localizedString(for:relativeTo:): `date` described as seen from `relativeTo`.
    std::string localizedString(Date date, Date relativeTo) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Foundation
