#pragma once
// The source of time for the whole program: dates, delays, timers, animations and token
// expiry all read the current clock, so tests can swap in a virtual clock and make a
// two-second delay take no real time.

#include <cstdint>
#include <functional>
#include <memory>

namespace Foundation {

using TimeInterval = double; // seconds

class Clock {
public:
    using TimerID = std::uint64_t;
    virtual ~Clock() = default;

    // Seconds since 1970-01-01T00:00:00Z.
    virtual TimeInterval now() const = 0;
    // Calls `fire` once the clock reaches `deadline` (any thread; keep it short: it normally
    // hands work to a queue). Returns an id that `cancel` accepts.
    virtual TimerID schedule(TimeInterval deadline, std::function<void()> fire) = 0;
    // Returns false when the timer already fired or was never scheduled.
    virtual bool cancel(TimerID id) = 0;

    // The clock in use. Starts as the real clock, which is never destroyed; the pointer to it
    // owns nothing (so reading it from many threads writes no shared count).
    static std::shared_ptr<Clock> current();
    // Installs `clock`, which is then kept until another is installed; nil puts the real clock back.
    static void setCurrent(std::shared_ptr<Clock> clock);
};

// Installs a clock for the lifetime of the object and restores the previous one.
class ScopedClockOverride {
public:
    explicit ScopedClockOverride(std::shared_ptr<Clock> clock);
    ~ScopedClockOverride();
    ScopedClockOverride(const ScopedClockOverride&) = delete;
    ScopedClockOverride& operator=(const ScopedClockOverride&) = delete;

private:
    std::shared_ptr<Clock> previous_;
};

} // namespace Foundation
