#include "FHIR/JSON/TextScanner.h"

namespace FHIR::JSON {

namespace {
bool isLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
int daysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeapYear(y) ? 29 : days[m - 1];
}
} // namespace

bool TextScanner::consume(char c) {
    if (position_ < text_.size() && text_[position_] == c) {
        ++position_;
        return true;
    }
    return false;
}

std::optional<int> TextScanner::digits(size_t count) {
    if (text_.size() - position_ < count)
        return std::nullopt;
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = text_[position_ + i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    position_ += count;
    return value;
}

std::optional<TextScanner::DateParts> TextScanner::datePart() {
    DateParts parts;
    auto year = digits(4);
    if (!year || *year == 0)
        return std::nullopt;
    parts.year = *year;
    if (!consume('-'))
        return parts;
    auto month = digits(2);
    if (!month || *month < 1 || *month > 12)
        return std::nullopt;
    parts.month = *month;
    if (!consume('-'))
        return parts;
    auto day = digits(2);
    if (!day || *day < 1 || *day > daysInMonth(parts.year, parts.month))
        return std::nullopt;
    parts.day = *day;
    return parts;
}

std::optional<TextScanner::TimeParts> TextScanner::timePart() {
    TimeParts parts;
    auto hour = digits(2);
    if (!hour || *hour > 23 || !consume(':'))
        return std::nullopt;
    auto minute = digits(2);
    if (!minute || *minute > 59)
        return std::nullopt;
    parts.hour = *hour;
    parts.minute = *minute;
    if (!consume(':'))
        return parts;
    auto second = digits(2);
    if (!second || *second > 60)
        return std::nullopt; // 60: a leap second
    parts.second = *second;
    if (consume('.')) {
        double scale = 0.1;
        size_t start = position_;
        while (position_ < text_.size() && text_[position_] >= '0' && text_[position_] <= '9') {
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
    auto hours = digits(2);
    if (!hours || !consume(':'))
        return std::nullopt;
    auto minutes = digits(2);
    if (!minutes || *minutes > 59 || *hours > 14 || (*hours == 14 && *minutes != 0))
        return std::nullopt;
    return sign * (*hours * 3600 + *minutes * 60);
}

} // namespace FHIR::JSON
