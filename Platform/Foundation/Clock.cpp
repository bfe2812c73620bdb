#include "Foundation/Clock.h"

#include "Foundation/RealClock.h"

#include <mutex>

namespace Foundation {
namespace {

std::mutex& clockMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<Clock>& clockSlot() {
    // Never destroyed: timers of the real clock may still fire while statics are torn down.
    static auto* slot = new std::shared_ptr<Clock>(std::make_shared<RealClock>());
    return *slot;
}

}  // namespace

std::shared_ptr<Clock> Clock::current() {
    std::lock_guard lock(clockMutex());
    return clockSlot();
}

void Clock::setCurrent(std::shared_ptr<Clock> clock) {
    std::lock_guard lock(clockMutex());
    clockSlot() = std::move(clock);
}

ScopedClockOverride::ScopedClockOverride(std::shared_ptr<Clock> clock) : previous_(Clock::current()) {
    Clock::setCurrent(std::move(clock));
}

ScopedClockOverride::~ScopedClockOverride() { Clock::setCurrent(std::move(previous_)); }

}  // namespace Foundation
