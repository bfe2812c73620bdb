/*
 * Turns FHIR date text into year, month and day numbers and back. Zero stands for a part that was
 * not written; the precision, the accessors and the rebuilt text all rest on that rule.
 */
#include "FHIR/Date.h"

#include "FHIR/JSON/TextScanner.h"

#include <cstdio>

namespace FHIR {

std::optional<Date> Date::parse(std::string_view text) {
    Date date;
    return parse(text, date) ? std::optional<Date>(date) : std::nullopt;
}

bool Date::parse(std::string_view text, Date& into) {
    JSON::TextScanner scanner(text);
    auto parts = scanner.datePart();
    // Text left over after the date part, such as a time, makes the whole text invalid.
    if (!parts || !scanner.atEnd())
        return false;
    into = fromParts(parts->year, parts->month, parts->day);
    return true;
}

Date Date::fromParts(int year, int month, int day) {
    Date date;
    date.year_ = year;
    date.month_ = month;
    date.day_ = day;
    // "2024-05" arrives as 2024, 5, 0 and so gets month precision.
    date.precision_ = day ? Precision::day : month ? Precision::month : Precision::year;
    return date;
}

std::string Date::text() const {
    char text[16];
    // The longest form, "1987-04-12", takes 10 characters plus the terminator.
    const int length = precision_ == Precision::year ? std::snprintf(text, sizeof text, "%04d", year_)
                       : precision_ == Precision::month
                           ? std::snprintf(text, sizeof text, "%04d-%02d", year_, month_)
                           : std::snprintf(text, sizeof text, "%04d-%02d-%02d", year_, month_, day_);
    return std::string(text, static_cast<size_t>(length));
}

std::optional<int> Date::month() const {
    return month_ ? std::optional<int>(month_) : std::nullopt;
}
std::optional<int> Date::day() const {
    return day_ ? std::optional<int>(day_) : std::nullopt;
}

} // namespace FHIR
