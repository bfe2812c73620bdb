#include "Foundation/Testing/VirtualClock.h"

#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"

namespace Foundation {

VirtualClock::VirtualClock(TimeInterval start) : now_(start) {}

TimeInterval VirtualClock::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

Clock::TimerID VirtualClock::schedule(TimeInterval deadline, std::function<void()> fire) {
    std::lock_guard lock(mutex_);
    TimerID id = nextID_++;
    timers_.emplace(deadline, Entry{id, std::move(fire)});
    return id;
}

bool VirtualClock::cancel(TimerID id) {
    std::lock_guard lock(mutex_);
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->second.id == id) {
            timers_.erase(it);
            return true;
        }
    }
    return false;
}

void VirtualClock::advance(TimeInterval seconds) {
    advanceTo(now() + seconds);
}

void VirtualClock::advanceTo(TimeInterval time) {
    const bool onMain = Thread::isMainThread();
    if (onMain)
        RunLoop::main().drain();
    for (;;) {
        std::function<void()> fire;
        {
            std::lock_guard lock(mutex_);
            auto first = timers_.begin();
            if (first == timers_.end() || first->first > time) {
                if (time > now_)
                    now_ = time;
                return;
            }
            if (first->first > now_)
                now_ = first->first;
            fire = std::move(first->second.fire);
            timers_.erase(first);
        }
        fire();
        if (onMain)
            RunLoop::main().drain();
    }
}

void VirtualClock::set(TimeInterval time) {
    std::lock_guard lock(mutex_);
    now_ = time;
}

std::size_t VirtualClock::pendingTimers() const {
    std::lock_guard lock(mutex_);
    return timers_.size();
}

} // namespace Foundation
