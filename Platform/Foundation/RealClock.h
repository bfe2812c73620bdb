#pragma once
// Wall-clock time with a timer thread that fires scheduled deadlines.

#include "Foundation/Clock.h"
#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/Concurrency/TimerQueue.h"

#include <condition_variable>
#include <thread>

namespace Foundation {

class RealClock final : public Clock {
public:
    RealClock();
    ~RealClock() override;

    TimeInterval now() const override;
    TimerID schedule(TimeInterval deadline, std::function<void()> fire) override;
    bool cancel(TimerID id) override;

private:
    void run();

    Mutex mutex_;
    std::condition_variable_any changed_;
    TimerQueue timers_ VT_GUARDED_BY(mutex_);
    bool stopping_ VT_GUARDED_BY(mutex_) = false;
    std::thread thread_;
};

} // namespace Foundation
