#pragma once
// How the JSON decoder reads a Date: the platform's strategies. `formatted` takes any parsing
// callable (a DateFormatter's `date(from:)`), so this layer needs no formatter type.

#include "Foundation/Date.h"

#include <functional>
#include <optional>
#include <string>

namespace Foundation {

class Decoder;

class DateDecodingStrategy {
public:
    using Custom = std::function<Date(const Decoder&)>;

    // A number of seconds since 2001-01-01T00:00:00Z (the default).
    static DateDecodingStrategy deferredToDate();
    static DateDecodingStrategy secondsSince1970();
    static DateDecodingStrategy millisecondsSince1970();
    // Internet date-time text: "2026-12-15T18:30:00Z" or with an offset "+01:00"; no fraction.
    static DateDecodingStrategy iso8601();
    // A string read by `parse`; nil from it is a dataCorrupted error.
    static DateDecodingStrategy formatted(std::function<std::optional<Date>(const std::string&)> parse);
    static DateDecodingStrategy custom(Custom decode);

    DateDecodingStrategy() : DateDecodingStrategy(deferredToDate()) {}
    Date decode(const Decoder& decoder) const { return decode_(decoder); }

    // Parses the internet date-time text that `iso8601()` accepts.
    static std::optional<Date> parseISO8601(const std::string& text);

private:
    explicit DateDecodingStrategy(Custom decode) : decode_(std::move(decode)) {}
    Custom decode_;
};

} // namespace Foundation
