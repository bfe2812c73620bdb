#pragma once
// A clock that only moves when told to. Timers fire in deadline order as time is advanced;
// when advanced from the main thread, the main run loop is drained after each timer so work
// that schedules further timers inside the advanced span sees them fire too.

#include "Foundation/Clock.h"
#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/Concurrency/TimerQueue.h"

namespace Foundation {

class VirtualClock final : public Clock {
public:
    explicit VirtualClock(TimeInterval start = 1797359400.0); // 2026-12-15T18:30:00Z

    TimeInterval now() const override;
    TimerID schedule(TimeInterval deadline, std::function<void()> fire) override;
    bool cancel(TimerID id) override;

    void advance(TimeInterval seconds);
    void advanceTo(TimeInterval time);
    // Jumps without firing anything (a wall-clock change).
    void set(TimeInterval time);
    std::size_t pendingTimers() const;

private:
    mutable Mutex mutex_;
    TimeInterval now_ VT_GUARDED_BY(mutex_);
    TimerQueue timers_ VT_GUARDED_BY(mutex_);
};

} // namespace Foundation
