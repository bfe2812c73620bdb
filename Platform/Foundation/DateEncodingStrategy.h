#pragma once
// How the JSON encoder writes a Date: the platform's strategies. `formatted` takes any
// formatting callable (a DateFormatter's `string(from:)`), so this layer needs no formatter type.

#include "Foundation/Date.h"

#include <functional>
#include <string>

namespace Foundation {

class Encoder;

class DateEncodingStrategy {
public:
    using Custom = std::function<void(const Date&, Encoder&)>;

    // Seconds since 2001-01-01T00:00:00Z as a number (the default).
    static DateEncodingStrategy deferredToDate();
    static DateEncodingStrategy secondsSince1970();
    static DateEncodingStrategy millisecondsSince1970();
    // "2026-12-15T18:30:00Z": UTC, whole seconds.
    static DateEncodingStrategy iso8601();
    static DateEncodingStrategy formatted(std::function<std::string(const Date&)> format);
    static DateEncodingStrategy custom(Custom encode);

    DateEncodingStrategy() : DateEncodingStrategy(deferredToDate()) {}
    void encode(const Date& date, Encoder& encoder) const { encode_(date, encoder); }

    static std::string formatISO8601(const Date& date);

private:
    explicit DateEncodingStrategy(Custom encode) : encode_(std::move(encode)) {}
    Custom encode_;
};

} // namespace Foundation
