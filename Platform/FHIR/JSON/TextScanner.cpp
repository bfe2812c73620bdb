/*
 * Parses date, time and zone texts from left to right, each method starting at position_ and
 * moving it past what it accepts. An optional part is skipped when its separator is missing, and
 * the remaining text is left for the caller, who can test atEnd. A nullopt result does not put the
 * position back, so a failed scan can leave it partway through.
 */
#include "FHIR/JSON/TextScanner.h"

namespace FHIR::JSON {

namespace {
bool isLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
int daysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2024 gives 29 for February, 1900 gives 28. The index needs m from 1 to 12, which datePart
    // checks first.
    return m == 2 && isLeapYear(y) ? 29 : days[m - 1];
}
} // namespace

std::optional<TextScanner::DateParts> TextScanner::datePart() {
    DateParts parts;
    const int year = digits(4);
    // Rejects missing digits (-1) and also year 0, since 0 means "not given" in DateParts.
    if (year <= 0)
        return std::nullopt;
    parts.year = year;
    if (!consume('-'))
        return parts;
    const int month = digits(2);
    if (month < 1 || month > 12)
        return std::nullopt;
    parts.month = month;
    if (!consume('-'))
        return parts;
    const int day = digits(2);
    if (day < 1 || day > daysInMonth(parts.year, parts.month))
        return std::nullopt;
    parts.day = day;
    return parts;
}

std::optional<TextScanner::TimeParts> TextScanner::timePart() {
    TimeParts parts;
    const int hour = digits(2);
    if (hour < 0 || hour > 23 || !consume(':'))
        return std::nullopt;
    const int minute = digits(2);
    if (minute < 0 || minute > 59)
        return std::nullopt;
    parts.hour = hour;
    parts.minute = minute;
    if (!consume(':'))
        return parts;
    const int second = digits(2);
    if (second < 0 || second > 60)
        return std::nullopt; // 60: a leap second
    parts.second = second;
    if (consume('.')) {
        double scale = 0.1;
        size_t start = position_;
        while (position_ < text_.size() && text_[position_] >= '0' && text_[position_] <= '9') {
            // ".25" adds 2 * 0.1, then 5 * 0.01.
            parts.second += (text_[position_] - '0') * scale;
            scale /= 10;
            ++position_;
        }
        if (position_ == start)
            return std::nullopt;
    }
    return parts;
}

std::optional<int> TextScanner::zone() {
    if (consume('Z'))
        return 0;
    int sign = consume('+') ? 1 : consume('-') ? -1 : 0;
    if (!sign)
        return std::nullopt;
    const int hours = digits(2);
    if (hours < 0 || !consume(':'))
        return std::nullopt;
    const int minutes = digits(2);
    if (minutes < 0 || minutes > 59 || hours > 14 || (hours == 14 && minutes != 0))
        return std::nullopt;
    // The sign covers the minutes too: "-03:30" gives -(10800 + 1800) = -12600.
    return sign * (hours * 3600 + minutes * 60);
}

} // namespace FHIR::JSON
