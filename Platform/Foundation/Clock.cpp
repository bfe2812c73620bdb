#include "Foundation/Clock.h"

#include "Foundation/RealClock.h"

#include <atomic>

namespace Foundation {
namespace {

// The real clock, made on first use and never destroyed: its timers may still fire while
// statics are torn down.
Clock* realClock() {
    static Clock* const clock = new RealClock();
    return clock;
}

// Every request, log line and timer reads the current clock, from many threads at once. While
// the real clock is current (the app), a read is one load of a flag nobody writes, and the
// clock it hands out owns nothing, so no reference count is touched either: a count or a lock
// that every thread writes makes the threads queue for its cache line. Only while another clock
// is installed (tests) do reads go through the atomic slot, which owns that clock.
std::atomic<bool> overridden{false};

std::atomic<std::shared_ptr<Clock>>& overrideSlot() {
    static auto* slot = new std::atomic<std::shared_ptr<Clock>>();
    return *slot;
}

std::shared_ptr<Clock> unowned(Clock* clock) {
    return std::shared_ptr<Clock>(std::shared_ptr<Clock>(), clock);
}

} // namespace

std::shared_ptr<Clock> Clock::current() {
    if (!overridden.load(std::memory_order_acquire))
        return unowned(realClock());
    // The slot is never empty once the flag was first set: going back to the real clock stores it.
    return overrideSlot().load(std::memory_order_acquire);
}

void Clock::setCurrent(std::shared_ptr<Clock> clock) {
    Clock* real = realClock();
    const bool isReal = !clock || clock.get() == real;
    overrideSlot().store(isReal ? unowned(real) : std::move(clock), std::memory_order_release);
    overridden.store(!isReal, std::memory_order_release);
}

ScopedClockOverride::ScopedClockOverride(std::shared_ptr<Clock> clock) : previous_(Clock::current()) {
    Clock::setCurrent(std::move(clock));
}

ScopedClockOverride::~ScopedClockOverride() {
    Clock::setCurrent(std::move(previous_));
}

} // namespace Foundation
