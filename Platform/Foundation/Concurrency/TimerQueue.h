#pragma once
// The scheduled deadlines of a clock, earliest first, each with its id and what to run. It has no
// lock of its own: the clock that owns it guards it with its mutex and runs a due timer's work
// outside that lock.

#include "Foundation/Clock.h"

#include <functional>
#include <map>
#include <optional>

namespace Foundation {

class TimerQueue {
public:
    Clock::TimerID add(TimeInterval deadline, std::function<void()> fire);
    // False when the timer has fired or was cancelled already.
    bool cancel(Clock::TimerID id);
    std::optional<TimeInterval> earliestDeadline() const;

    struct Due {
        TimeInterval deadline;
        std::function<void()> fire;
    };
    // The earliest timer when its deadline is at or before `time`, taken off the queue.
    std::optional<Due> takeDue(TimeInterval time);

    std::size_t size() const { return timers_.size(); }
    bool empty() const { return timers_.empty(); }

private:
    struct Entry {
        Clock::TimerID id;
        std::function<void()> fire;
    };
    std::multimap<TimeInterval, Entry> timers_;
    Clock::TimerID nextID_ = 1;
};

} // namespace Foundation
