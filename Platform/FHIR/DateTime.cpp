/*
 * Reads a dateTime in stages: date part, then time, then zone, each stage raising what the result
 * knows. The text is kept as written, and a moment is computed only when both a time and a zone
 * were read.
 */
#include "FHIR/DateTime.h"

#include "FHIR/JSON/TextScanner.h"

namespace FHIR {

namespace {
// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
long long daysFromCivil(int y, int m, int d) {
    // Years are counted from March, so a leap day falls at the year's end: 1970-01-01 becomes year
    // 1969, day 306, and the sum below gives 0.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first: -1 gives era -1 and
    // year 399 within it.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy =
        (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}
} // namespace

std::optional<DateTime> DateTime::parse(std::string_view text) {
    std::optional<DateTime> result(std::in_place);
    if (!parse(text, *result))
        result.reset();
    return result;
}

bool DateTime::parse(std::string_view text, DateTime& result) {
    JSON::TextScanner scanner(text);
    auto datePart = scanner.datePart();
    if (!datePart)
        return false;
    result.text_ = text;
    result.date_ = FHIR::Date::fromParts(datePart->year, datePart->month, datePart->day);
    result.precision_ = datePart->day ? Precision::day : datePart->month ? Precision::month : Precision::year;
    // A reused target must not keep an earlier text's moment or zone.
    result.moment_.reset();
    result.hasZone_ = false;
    if (scanner.atEnd())
        return true;
    // A time needs a whole day before it, so "2024-05T10:00" fails.
    if (!datePart->day || !scanner.consume('T'))
        return false;
    auto time = scanner.timePart();
    if (!time)
        return false;
    result.precision_ = Precision::time;
    if (!scanner.atEnd()) {
        const std::optional<int> offsetSeconds = scanner.zone();
        if (!offsetSeconds || !scanner.atEnd())
            return false;
        result.hasZone_ = true;
        long long days = daysFromCivil(datePart->year, datePart->month, datePart->day);
        // The offset is subtracted to reach UTC: 10:00 at +02:00 is 08:00.
        double seconds = static_cast<double>(days) * 86400.0 + time->hour * 3600.0 + time->minute * 60.0 +
                         time->second - *offsetSeconds;
        result.moment_ = Foundation::Date::fromTimeIntervalSince1970(seconds);
    }
    return true;
}

} // namespace FHIR
