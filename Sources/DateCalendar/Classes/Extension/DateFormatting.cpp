/*
 * Turns dates into text and text into dates with formatters taken from the shared cache.
 * Formatting and parsing by kind go through the same lookup, so one kind and zone use the same
 * pattern in both directions.
 */
#include "DateCalendar/Classes/Extension/DateFormatting.h"

#include "DateCalendar/Classes/Model/DateFormatterCache.h"

using namespace Foundation;

namespace DateCalendar {

namespace {

std::shared_ptr<DateFormatter> formatterFor(const DateFormatType& type,
                                            const std::optional<TimeZone>& timeZone) {
    // The kind's POSIX flag picks the cache style, which keeps wire and device formatters for one
    // pattern apart.
    return DateFormatterCache::current().cachedDateFormatter(
        type.stringFormat(), timeZone,
        type.isPOSIX() ? DateFormatterCache::Style::posix : DateFormatterCache::Style::device);
}

} // namespace

std::string toString(Date date, const DateFormatType& withFormatType,
                     const std::optional<TimeZone>& timeZone) {
    return formatterFor(withFormatType, timeZone)->string(date);
}

// There is no zone argument here: the cache uses the device's current one.
std::string toString(Date date, const std::string& withTemplate) {
    return DateFormatterCache::current().cachedTemplateDateFormatter(withTemplate)->string(date);
}

std::optional<Date> toDate(const std::string& text, const DateFormatType& withFormatType,
                           const std::optional<TimeZone>& timeZone) {
    return formatterFor(withFormatType, timeZone)->date(text);
}

} // namespace DateCalendar
