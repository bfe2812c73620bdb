#include "FHIR/Date.h"

#include "FHIR/JSON/TextScanner.h"

namespace FHIR {

std::optional<Date> Date::parse(std::string_view text) {
    JSON::TextScanner scanner(text);
    auto parts = scanner.datePart();
    if (!parts || !scanner.atEnd())
        return std::nullopt;
    Date date;
    date.text_ = std::string(text);
    date.year_ = parts->year;
    date.month_ = parts->month;
    date.day_ = parts->day;
    date.precision_ = parts->day ? Precision::day : parts->month ? Precision::month : Precision::year;
    return date;
}

std::optional<int> Date::month() const {
    return month_ ? std::optional<int>(month_) : std::nullopt;
}
std::optional<int> Date::day() const {
    return day_ ? std::optional<int>(day_) : std::nullopt;
}

} // namespace FHIR
