#pragma once
// Reads the pieces of FHIR date and time texts (internal to the FHIR layer).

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

} // namespace FHIR::JSON
