#pragma once
// A FHIR time of day ("08:30:00", fractions allowed), kept as written; no date and no time zone.

#include <optional>
#include <string>
#include <string_view>

namespace FHIR {

class Time {
public:
    // Nothing when `text` is not a time of day. Seconds may be left out ("08:30"), as some servers do.
    static std::optional<Time> parse(std::string_view text);
    // The same into `into` (a decoder reads straight into the value it keeps); false, leaving
    // `into` unspecified, when `text` is not valid.
    static bool parse(std::string_view text, Time& into);

    const std::string& text() const { return text_; }
    int hour() const { return hour_; }
    int minute() const { return minute_; }
    // Seconds with their fraction.
    double second() const { return second_; }

    bool operator==(const Time& other) const { return text_ == other.text_; }

private:
    std::string text_;
    int hour_ = 0, minute_ = 0;
    double second_ = 0;
};

} // namespace FHIR
