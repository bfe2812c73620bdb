#pragma once
// Dates to text and back through the kinds of DateFormatType and the shared formatter cache.
// Month and weekday names follow the device's language unless the kind is `posix()`.

#include "DateCalendar/Classes/Model/DateFormatType.h"
#include "Foundation/Date.h"
#include "Foundation/TimeZone.h"

#include <optional>
#include <string>

namespace DateCalendar {

// Date.toString(withFormatType:timeZone:): the device's zone when none is given.
std::string toString(Foundation::Date date, const DateFormatType& withFormatType,
                     const std::optional<Foundation::TimeZone>& timeZone);
// Date.toString(withTemplate:): the device locale's rendering of the template's fields.
std::string toString(Foundation::Date date, const std::string& withTemplate);
// String.toDate(withFormatType:timeZone:): nil when the text does not spell a date in the pattern.
std::optional<Foundation::Date> toDate(const std::string& text, const DateFormatType& withFormatType,
                                       const std::optional<Foundation::TimeZone>& timeZone);

} // namespace DateCalendar
