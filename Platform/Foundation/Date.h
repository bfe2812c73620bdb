/*
 * Wraps a single count of seconds and converts between the 1970 and 2001 epochs at its edges. The
 * factories and accessors name their epoch, while arithmetic and comparison work directly on the
 * stored value.
 */
#pragma once
// A point in time, stored as seconds since the reference date 2001-01-01T00:00:00Z.
// `Date::now()` reads the current clock, so tests control what "now" is.

#include "Foundation/Clock.h"

#include <compare>

namespace Foundation {

class Date {
public:
    // 11323 days (31 years with 8 leap days) times 86400 seconds.
    static constexpr TimeInterval timeIntervalBetween1970AndReferenceDate = 978307200.0;

    // A default-constructed date reads the clock, so two of them can differ.
    Date() : Date(now()) {}
    static Date now();
    static Date fromTimeIntervalSince1970(TimeInterval seconds) {
        return Date(seconds - timeIntervalBetween1970AndReferenceDate);
    }
    static Date fromTimeIntervalSinceReferenceDate(TimeInterval seconds) { return Date(seconds); }
    static Date distantPast() { return Date(-63114076800.0); }
    static Date distantFuture() { return Date(63113904000.0); }

    TimeInterval timeIntervalSinceReferenceDate() const { return seconds_; }
    TimeInterval timeIntervalSince1970() const { return seconds_ + timeIntervalBetween1970AndReferenceDate; }
    TimeInterval timeIntervalSince(const Date& other) const { return seconds_ - other.seconds_; }
    // Negative for a date in the past.
    TimeInterval timeIntervalSinceNow() const { return seconds_ - now().seconds_; }
    Date addingTimeInterval(TimeInterval seconds) const { return Date(seconds_ + seconds); }

    Date operator+(TimeInterval seconds) const { return addingTimeInterval(seconds); }
    Date operator-(TimeInterval seconds) const { return addingTimeInterval(-seconds); }
    auto operator<=>(const Date&) const = default;
    bool operator==(const Date&) const = default;

private:
    // Private and explicit, so a bare number can't become a Date without its epoch being named.
    explicit Date(TimeInterval sinceReferenceDate) : seconds_(sinceReferenceDate) {}
    TimeInterval seconds_;
};

} // namespace Foundation
