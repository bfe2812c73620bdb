#pragma once
// Wall-clock time, with a timer thread that fires each timer once the time that was left until
// its deadline when it was scheduled has passed on the monotonic clock: every timer is a delay
// (a retry, an animation, asyncAfter), so setting the wall clock back or on neither holds a
// pending one back (a retry waiting hours) nor hurries it.

#include "Foundation/Clock.h"
#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/Concurrency/TimerQueue.h"

#include <condition_variable>
#include <functional>
#include <thread>

namespace Foundation {

class RealClock final : public Clock {
public:
    // `wallTime` reads the wall clock (the system's when empty).
    explicit RealClock(std::function<TimeInterval()> wallTime = {});
    ~RealClock() override;

    TimeInterval now() const override;
    TimerID schedule(TimeInterval deadline, std::function<void()> fire) override;
    bool cancel(TimerID id) override;

private:
    void run();

    const std::function<TimeInterval()> wallTime_;
    Mutex mutex_;
    std::condition_variable_any changed_;
    TimerQueue timers_ VT_GUARDED_BY(mutex_); // deadlines on the monotonic clock
    bool stopping_ VT_GUARDED_BY(mutex_) = false;
    std::thread thread_;
};

} // namespace Foundation
