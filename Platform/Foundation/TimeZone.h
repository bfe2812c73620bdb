#pragma once
// A time zone by its tz database identifier ("America/New_York") or a fixed offset from GMT.
// `current()` is the device's zone ($TZ, else /etc/localtime); tests pin it with
// ScopedTimeZoneOverride. Zone rules come from ICU's built-in tz data.

#include "Foundation/Date.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Foundation {

class TimeZone {
public:
    // TimeZone(identifier:): nil for an identifier the tz database does not know.
    static std::optional<TimeZone> fromIdentifier(const std::string& identifier);
    // TimeZone(secondsFromGMT:): nil beyond ±18 hours. Identifier "GMT" or like "GMT-05:00".
    static std::optional<TimeZone> fromSecondsFromGMT(int seconds);
    static TimeZone gmt();
    // The device's zone, or the zone a ScopedTimeZoneOverride installed.
    static TimeZone current();

    const std::string& identifier() const;
    int secondsFromGMT(Date date) const;
    int secondsFromGMT() const { return secondsFromGMT(Date::now()); }
    bool isDaylightSavingTime(Date date) const;
    // Equal for equal zones within one process; used to key formatter caches.
    std::int64_t hashValue() const;

    bool operator==(const TimeZone& other) const { return identifier() == other.identifier(); }

    // Opaque to callers; holds the ICU zone shared by all copies of this value.
    struct Storage;
    const Storage& storage() const { return *storage_; }

private:
    explicit TimeZone(std::shared_ptr<const Storage> storage) : storage_(std::move(storage)) {}
    std::shared_ptr<const Storage> storage_;
};

// Makes TimeZone::current() return `zone` for the lifetime of the object.
class ScopedTimeZoneOverride {
public:
    explicit ScopedTimeZoneOverride(const TimeZone& zone);
    ~ScopedTimeZoneOverride();
    ScopedTimeZoneOverride(const ScopedTimeZoneOverride&) = delete;
    ScopedTimeZoneOverride& operator=(const ScopedTimeZoneOverride&) = delete;

private:
    std::optional<TimeZone> previous_;
};

} // namespace Foundation
