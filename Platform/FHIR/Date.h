#pragma once
// A FHIR date: a year, a year and month, or a whole day, kept at the precision it was written with
// ("1987", "1987-04", "1987-04-12"); no time and no time zone.

#include <optional>
#include <string>
#include <string_view>

namespace FHIR {

class Date {
public:
    enum class Precision { year, month, day };

    // Nothing when `text` is not a valid FHIR date (also for days that do not exist, like 2023-02-29).
    static std::optional<Date> parse(std::string_view text);
    // The same into `into`; false, leaving `into` unspecified, when `text` is not valid.
    static bool parse(std::string_view text, Date& into);

    // As written: the grammar allows one spelling per date, so it is rebuilt from the parts.
    std::string text() const;
    Precision precision() const { return precision_; }
    int year() const { return year_; }
    std::optional<int> month() const;
    std::optional<int> day() const;

    bool operator==(const Date& other) const = default;

private:
    friend class DateTime; // builds the date part it has already read
    static Date fromParts(int year, int month, int day);

    Precision precision_ = Precision::year;
    int year_ = 0, month_ = 0, day_ = 0;
};

} // namespace FHIR
