#include "Foundation/RealClock.h"

#include <chrono>

namespace Foundation {

RealClock::RealClock() : thread_([this] { run(); }) {}

RealClock::~RealClock() {
    {
        MutexLock lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

TimeInterval RealClock::now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

Clock::TimerID RealClock::schedule(TimeInterval deadline, std::function<void()> fire) {
    TimerID id;
    {
        MutexLock lock(mutex_);
        id = timers_.add(deadline, std::move(fire));
    }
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
        auto due = timers_.takeDue(now());
        if (!due) {
            lock.waitFor(changed_, std::chrono::duration<double>(*earliest - now()));
            continue;
        }
        lock.unlock();
        due->fire();
        lock.lock();
    }
}

} // namespace Foundation
