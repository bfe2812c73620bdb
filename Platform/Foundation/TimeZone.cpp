/*
 * Turns zone names, fixed offsets and the system setting into shared, immutable ICU zones and
 * answers offset questions with them. Zones live in one process-wide registry behind a mutex,
 * which also holds the cached system zone and the override that current() prefers. Functions take
 * that lock for short stretches and release it before calling another one that takes it, so slow
 * ICU and file work happens outside it.
 */
#include "Foundation/TimeZone.h"

#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/Dates/ICUDateSupport.h"

#include <unicode/simpletz.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unordered_map>

namespace Foundation {
namespace {

// ICU zone objects are costly to load and immutable once made: one per identifier per process.
struct ZoneRegistry {
    Mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<const TimeZone::Storage>> zones VT_GUARDED_BY(mutex);
    // Set and restored by ScopedTimeZoneOverride; empty means the system zone applies.
    std::optional<TimeZone> override VT_GUARDED_BY(mutex);
    // The $TZ value the cached system zone came from.
    std::optional<std::string> systemKey VT_GUARDED_BY(mutex);
    std::optional<TimeZone> system VT_GUARDED_BY(mutex);
};

ZoneRegistry& registry() {
    // Built on first use, so static initialisers in other files can ask for zones as well.
    static ZoneRegistry instance;
    return instance;
}

// Stored under ICU's identifier and under the one asked for ("GMT-0500" is "GMT-05:00" to ICU).
std::shared_ptr<const TimeZone::Storage> remember(std::unique_ptr<icu::TimeZone> zone,
                                                  const std::string& asked) {
    icu::UnicodeString id;
    zone->getID(id);
    auto identifier = detail::fromICU(id);
    auto& r = registry();
    MutexLock lock(r.mutex);
    // Another thread may have stored the same zone since the caller looked; its entry is then kept
    // and the new ICU object dropped, so an identifier keeps one Storage.
    auto& slot = r.zones[identifier];
    if (!slot)
        slot = std::make_shared<const TimeZone::Storage>(TimeZone::Storage{identifier, std::move(zone)});
    // `slot` stays valid even if this insertion rehashes, since unordered_map does not move its
    // elements. An existing entry under `asked` is left as it is.
    r.zones.emplace(asked, slot);
    return slot;
}

std::optional<TimeZone> zoneFromTZValue(std::string value) {
    // POSIX lets $TZ start with a colon.
    if (!value.empty() && value.front() == ':')
        value.erase(0, 1);
    // An absolute path is cut down to the zone name behind "zoneinfo/", which is 9 characters
    // long: "/usr/share/zoneinfo/Europe/Paris" gives "Europe/Paris".
    if (auto at = value.find("zoneinfo/"); value.starts_with('/') && at != std::string::npos)
        value.erase(0, at + 9);
    return TimeZone::fromIdentifier(value);
}

std::optional<TimeZone> zoneFromSystemFiles() {
    std::error_code error;
    // The link's target names the zone. If the path is a plain file or missing, `error` is set and
    // the name is read from /etc/timezone instead.
    auto target = std::filesystem::read_symlink("/etc/localtime", error);
    if (!error) {
        if (auto zone = zoneFromTZValue(target.string()))
            return zone;
    }
    std::ifstream file("/etc/timezone");
    std::string line;
    if (std::getline(file, line))
        return TimeZone::fromIdentifier(line);
    return std::nullopt;
}

} // namespace

std::optional<TimeZone> TimeZone::fromIdentifier(const std::string& identifier) {
    if (identifier.empty() || identifier.find('\0') != std::string::npos)
        return std::nullopt;
    {
        // The lock ends with this block because remember takes it again, and because loading a
        // zone is slow.
        auto& r = registry();
        MutexLock lock(r.mutex);
        if (auto found = r.zones.find(identifier); found != r.zones.end())
            return TimeZone(found->second);
    }
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(detail::toICU(identifier)));
    icu::UnicodeString id;
    // ICU answers an unknown name with a placeholder zone rather than null, so its identifier has
    // to be checked.
    if (!zone || zone->getID(id) == icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID))
        return std::nullopt;
    return TimeZone(remember(std::move(zone), identifier));
}

std::optional<TimeZone> TimeZone::fromSecondsFromGMT(int seconds) {
    constexpr int limit = 18 * 3600;
    if (seconds < -limit || seconds > limit)
        return std::nullopt;
    if (seconds == 0)
        return gmt();
    // The sign is printed separately, since / and % on a negative number would give negative
    // parts. -18000 gives "GMT-05:00" and 19800 gives "GMT+05:30"; seconds appear only when
    // needed, as in "GMT+01:01:01" for 3661.
    int magnitude = seconds < 0 ? -seconds : seconds;
    char id[32];
    if (magnitude % 60 == 0)
        std::snprintf(id, sizeof id, "GMT%c%02d:%02d", seconds < 0 ? '-' : '+', magnitude / 3600,
                      magnitude / 60 % 60);
    else
        std::snprintf(id, sizeof id, "GMT%c%02d:%02d:%02d", seconds < 0 ? '-' : '+', magnitude / 3600,
                      magnitude / 60 % 60, magnitude % 60);
    // SimpleTimeZone counts in milliseconds; the limit above keeps the product at 64,800,000 or
    // less, well within an int.
    return TimeZone(
        remember(std::make_unique<icu::SimpleTimeZone>(seconds * 1000, icu::UnicodeString(id)), id));
}

TimeZone TimeZone::gmt() {
    static const TimeZone zone = *fromIdentifier("GMT");
    return zone;
}

TimeZone TimeZone::current() {
    auto& r = registry();
    const char* tz = std::getenv("TZ");
    // An unset $TZ means the system setting; a set but unknown one falls back to GMT, as libc does.
    std::string key = tz ? std::string("=") + tz : std::string();
    {
        MutexLock lock(r.mutex);
        if (r.override)
            return *r.override;
        // The cached zone holds only while $TZ is unchanged. The key is empty for an unset $TZ and
        // "=" plus the value otherwise, so a set but empty one is not taken for unset.
        if (r.system && r.systemKey == key)
            return *r.system;
    }
    // Runs without the lock, because the lookups end in fromIdentifier, which takes it. Two
    // threads may both resolve the zone; the later one simply stores its result over the other.
    auto zone = tz ? (*tz ? zoneFromTZValue(tz) : std::nullopt) : zoneFromSystemFiles();
    auto resolved = zone.value_or(gmt());
    MutexLock lock(r.mutex);
    // Key and zone change under one lock, so a reader cannot see one without the other.
    r.systemKey = key;
    r.system = resolved;
    return resolved;
}

const std::string& TimeZone::identifier() const {
    return storage_->identifier;
}

int TimeZone::secondsFromGMT(Date date) const {
    int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    // false means the date is a point in UTC, not local wall time. Both parts come in
    // milliseconds: New York in summer has -18,000,000 and 3,600,000, together -14400 seconds.
    storage_->zone->getOffset(detail::toUDate(date), false, raw, dst, status);
    return U_SUCCESS(status) ? (raw + dst) / 1000 : 0;
}

bool TimeZone::isDaylightSavingTime(Date date) const {
    int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    storage_->zone->getOffset(detail::toUDate(date), false, raw, dst, status);
    return U_SUCCESS(status) && dst != 0;
}

std::int64_t TimeZone::hashValue() const {
    // std::hash promises equal results only within one run, so the value is not fit for storing.
    return static_cast<std::int64_t>(std::hash<std::string>{}(storage_->identifier));
}

ScopedTimeZoneOverride::ScopedTimeZoneOverride(const TimeZone& zone) {
    auto& r = registry();
    MutexLock lock(r.mutex);
    // Keeping the earlier override lets scopes nest. They must end in reverse order, or an inner
    // one would put back a zone whose scope is already over.
    previous_ = r.override;
    r.override = zone;
}

ScopedTimeZoneOverride::~ScopedTimeZoneOverride() {
    auto& r = registry();
    MutexLock lock(r.mutex);
    r.override = previous_;
}

} // namespace Foundation
