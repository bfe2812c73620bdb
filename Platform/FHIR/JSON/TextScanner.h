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

    bool consume(char c);
    bool atEnd() const { return position_ == text_.size(); }
    size_t position() const { return position_; }

private:
    std::optional<int> digits(size_t count);
    std::string_view text_;
    size_t position_ = 0;
};

} // namespace FHIR::JSON
