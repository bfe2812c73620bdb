#pragma once
// Turns dates into text and back with a UTS #35 pattern ("yyyy-MM-dd'T'HH:mm:ss"), a pair of
// locale styles, or a pattern derived from a template for the locale. A new formatter takes the
// device's locale, calendar and time zone. The ICU formatter behind it is built on first use and
// rebuilt only after a property changes, so keep formatters around: creating one costs about 30
// times a formatting call. Safe to share between threads (calls are serialised inside).
//
// Parsing is strict: the whole text must match the pattern and name a real date, or the result
// is nil. Fields the pattern lacks come from 2000-01-01 00:00 in the formatter's zone.
//
// Spaces: CLDR styles and templates put U+202F (narrow no-break space) before AM/PM. Patterns
// derived from styles and templates use a plain space there instead, so style output matches the
// app's explicit patterns ("h:mm a"); when parsing with a pattern that has no U+202F, a U+202F in
// the text reads as a space, so text written by systems that emit it still parses.

#include "Foundation/Calendar.h"
#include "Foundation/Date.h"
#include "Foundation/Locale.h"
#include "Foundation/TimeZone.h"

#include <memory>
#include <optional>
#include <string>

namespace Foundation {

class DateFormatter {
public:
    // `short` and `long` are C++ keywords, hence the underscores.
    enum class Style { none, short_, medium, long_, full };

    DateFormatter();
    ~DateFormatter();
    DateFormatter(const DateFormatter&) = delete;
    DateFormatter& operator=(const DateFormatter&) = delete;

    // The pattern in effect, including one derived from styles or a template.
    std::string dateFormat() const;
    // Replaces styles: the pattern is used as given.
    void setDateFormat(const std::string& pattern);
    Style dateStyle() const;
    void setDateStyle(Style style);
    Style timeStyle() const;
    void setTimeStyle(Style style);
    // Sets dateFormat to the locale's best pattern for the template's fields ("MM/dd/yyyy" →
    // "dd.MM.yyyy" in de_DE), using the locale set at the time of the call.
    void setLocalizedDateFormatFromTemplate(const std::string& dateFormatTemplate);

    Locale locale() const;
    void setLocale(const Locale& locale);
    TimeZone timeZone() const;
    void setTimeZone(const TimeZone& zone);
    // The locale's calendar unless one was set.
    Calendar calendar() const;
    void setCalendar(const Calendar& calendar);
    bool isLenient() const;
    void setLenient(bool lenient);

    // string(from:)
    std::string string(Date date) const;
    // date(from:)
    std::optional<Date> date(const std::string& text) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Foundation
