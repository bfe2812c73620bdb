/*
 * Runs timers on one background thread that sleeps until the earliest deadline or a change.
 * schedule and cancel edit the shared queue under the mutex, and run takes due timers from it.
 */
#include "Foundation/RealClock.h"

#include <chrono>

namespace Foundation {

namespace {

TimeInterval systemTime() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Seconds on the monotonic clock, which no change of the wall clock moves.
TimeInterval monotonicTime() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

RealClock::RealClock(std::function<TimeInterval()> wallTime)
    : wallTime_(wallTime ? std::move(wallTime) : systemTime), thread_([this] { run(); }) {}

// Waits for a callback in progress; timers still pending are dropped without firing.
RealClock::~RealClock() {
    {
        MutexLock lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

TimeInterval RealClock::now() const {
    return wallTime_();
}

Clock::TimerID RealClock::schedule(TimeInterval deadline, std::function<void()> fire) {
    // Carries the remaining delay over to the monotonic clock: deadline 1005 at wall time 1000 and
    // monotonic time 50 gives 55.
    const TimeInterval due = monotonicTime() + (deadline - now());
    TimerID id;
    {
        MutexLock lock(mutex_);
        id = timers_.add(due, std::move(fire));
    }
    // Wakes the thread, as the new timer may be due before the one it is waiting for.
    changed_.notify_all();
    return id;
}

bool RealClock::cancel(TimerID id) {
    MutexLock lock(mutex_);
    return timers_.cancel(id);
}

void RealClock::run() {
    MutexLock lock(mutex_);
    while (!stopping_) {
        const auto earliest = timers_.earliestDeadline();
        if (!earliest) {
            lock.wait(changed_);
            continue;
        }
        auto due = timers_.takeDue(monotonicTime());
        if (!due) {
            lock.waitFor(changed_, std::chrono::duration<double>(*earliest - monotonicTime()));
            continue;
        }
        // Callbacks run unlocked, so they may call schedule or cancel without deadlock.
        lock.unlock();
        due->fire();
        lock.lock();
    }
}

} // namespace Foundation
