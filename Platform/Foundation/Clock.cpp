#include "Foundation/Clock.h"

#include "Foundation/RealClock.h"

#include <atomic>

namespace Foundation {
namespace {

// Read on every request and every timer from many threads at once: an atomic slot, so readers
// never queue behind one lock (a contended lock puts the reader to sleep).
std::atomic<std::shared_ptr<Clock>>& clockSlot() {
    // Never destroyed: timers of the real clock may still fire while statics are torn down.
    static auto* slot = new std::atomic<std::shared_ptr<Clock>>(std::make_shared<RealClock>());
    return *slot;
}

} // namespace

std::shared_ptr<Clock> Clock::current() {
    return clockSlot().load(std::memory_order_acquire);
}

void Clock::setCurrent(std::shared_ptr<Clock> clock) {
    clockSlot().store(std::move(clock), std::memory_order_release);
}

ScopedClockOverride::ScopedClockOverride(std::shared_ptr<Clock> clock) : previous_(Clock::current()) {
    Clock::setCurrent(std::move(clock));
}

ScopedClockOverride::~ScopedClockOverride() {
    Clock::setCurrent(std::move(previous_));
}

} // namespace Foundation
