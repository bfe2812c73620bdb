/*
 * Moves a stored time by hand and fires the timers that come due on the way. Advancing takes one
 * timer at a time under the mutex and fires it with the mutex released, so a callback can read the
 * clock or schedule and cancel timers.
 */
#include "Foundation/Testing/VirtualClock.h"

#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"

namespace Foundation {

VirtualClock::VirtualClock(TimeInterval start) : now_(start) {}

TimeInterval VirtualClock::now() const {
    MutexLock lock(mutex_);
    return now_;
}

Clock::TimerID VirtualClock::schedule(TimeInterval deadline, std::function<void()> fire) {
    MutexLock lock(mutex_);
    return timers_.add(deadline, std::move(fire));
}

bool VirtualClock::cancel(TimerID id) {
    MutexLock lock(mutex_);
    return timers_.cancel(id);
}

void VirtualClock::advance(TimeInterval seconds) {
    advanceTo(now() + seconds);
}

void VirtualClock::advanceTo(TimeInterval time) {
    const bool onMain = Thread::isMainThread();
    // Work already posted may schedule timers within this span, so it runs before the first one is
    // taken.
    if (onMain)
        RunLoop::main().drain();
    for (;;) {
        std::optional<TimerQueue::Due> due;
        {
            MutexLock lock(mutex_);
            due = timers_.takeDue(time);
            if (!due) {
                if (time > now_)
                    now_ = time;
                return;
            }
            // A deadline already behind the clock, as after a forward set(), must not turn time
            // back.
            if (due->deadline > now_)
                now_ = due->deadline;
        }
        due->fire();
        if (onMain)
            RunLoop::main().drain();
    }
}

void VirtualClock::set(TimeInterval time) {
    MutexLock lock(mutex_);
    now_ = time;
}

std::size_t VirtualClock::pendingTimers() const {
    MutexLock lock(mutex_);
    return timers_.size();
}

} // namespace Foundation
