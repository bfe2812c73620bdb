#pragma once
// Wall-clock time with a timer thread that fires scheduled deadlines.

#include "Foundation/Clock.h"

#include <condition_variable>
#include <map>
#include <mutex>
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

    struct Entry {
        TimerID id;
        std::function<void()> fire;
    };
    std::mutex mutex_;
    std::condition_variable changed_;
    std::multimap<TimeInterval, Entry> timers_;
    TimerID nextID_ = 1;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace Foundation
