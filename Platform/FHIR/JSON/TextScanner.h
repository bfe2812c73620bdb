#pragma once
// Reads the pieces of FHIR date and time texts (internal to the FHIR layer). Inline: a searchset
// holds thousands of dates.

#include <cstdint>
#include <optional>
#include <string_view>

namespace FHIR::JSON {

class TextScanner {
public:
    struct DateParts {
        int year = 0, month = 0, day = 0; // 0 = not given
    };
    struct TimeParts {
        int hour = 0, minute = 0;
        double second = 0;
    };

    explicit TextScanner(std::string_view text) : text_(text) {}

    // "YYYY[-MM[-DD]]" with a month and day that exist.
    std::optional<DateParts> datePart();
    // "hh:mm[:ss[.f+]]".
    std::optional<TimeParts> timePart();
    // "Z" or "+hh:mm"/"-hh:mm", as seconds east of UTC.
    std::optional<int> zone();

    bool consume(char c) {
        if (position_ < text_.size() && text_[position_] == c) {
            ++position_;
            return true;
        }
        return false;
    }
    bool atEnd() const { return position_ == text_.size(); }
    size_t position() const { return position_; }

private:
    // The value of `count` digits, or -1 when there are not that many.
    int digits(size_t count) {
        if (text_.size() - position_ < count)
            return -1;
        int value = 0;
        for (size_t i = 0; i < count; ++i) {
            const char c = text_[position_ + i];
            if (c < '0' || c > '9')
                return -1;
            value = value * 10 + (c - '0');
        }
        position_ += count;
        return value;
    }
    std::string_view text_;
    size_t position_ = 0;
};

namespace TextScannerDetail {
inline bool isLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
inline int daysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeapYear(y) ? 29 : days[m - 1];
}
} // namespace TextScannerDetail

inline std::optional<TextScanner::DateParts> TextScanner::datePart() {
    DateParts parts;
    const int year = digits(4);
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
    if (day < 1 || day > TextScannerDetail::daysInMonth(parts.year, parts.month))
        return std::nullopt;
    parts.day = day;
    return parts;
}

inline std::optional<TextScanner::TimeParts> TextScanner::timePart() {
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
        // The digits as one integer, divided once: a division per digit costs more than the rest.
        const size_t start = position_;
        std::uint64_t fraction = 0, scale = 1;
        while (position_ < text_.size() && text_[position_] >= '0' && text_[position_] <= '9') {
            if (scale <= 100000000000000000u) { // digits past the 18th change nothing a double holds
                fraction = fraction * 10 + static_cast<std::uint64_t>(text_[position_] - '0');
                scale *= 10;
            }
            ++position_;
        }
        if (position_ == start)
            return std::nullopt;
        parts.second += static_cast<double>(fraction) / static_cast<double>(scale);
    }
    return parts;
}

inline std::optional<int> TextScanner::zone() {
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
    return sign * (hours * 3600 + minutes * 60);
}

} // namespace FHIR::JSON
