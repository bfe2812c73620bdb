#include "Foundation/RealClock.h"

#include <chrono>

namespace Foundation {

RealClock::RealClock() : thread_([this] { run(); }) {}

RealClock::~RealClock() {
    {
        std::lock_guard lock(mutex_);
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
        std::lock_guard lock(mutex_);
        id = nextID_++;
        timers_.emplace(deadline, Entry{id, std::move(fire)});
    }
    changed_.notify_all();
    return id;
}

bool RealClock::cancel(TimerID id) {
    std::lock_guard lock(mutex_);
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->second.id == id) {
            timers_.erase(it);
            return true;
        }
    }
    return false;
}

void RealClock::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (timers_.empty()) {
            changed_.wait(lock);
            continue;
        }
        auto first = timers_.begin();
        TimeInterval wait = first->first - now();
        if (wait > 0) {
            changed_.wait_for(lock, std::chrono::duration<double>(wait));
            continue;
        }
        auto fire = std::move(first->second.fire);
        timers_.erase(first);
        lock.unlock();
        fire();
        lock.lock();
    }
}

} // namespace Foundation
