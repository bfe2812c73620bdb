/*
 * Keeps timers in a multimap ordered by deadline, so the next one due is at the front and equal
 * deadlines stay in the order they were added. takeDue gives out one timer per call, so a caller
 * repeats it until it returns nothing.
 */
#include "Foundation/Concurrency/TimerQueue.h"

#include <algorithm>

namespace Foundation {

Clock::TimerID TimerQueue::add(TimeInterval deadline, std::function<void()> fire) {
    const Clock::TimerID id = nextID_++;
    timers_.emplace(deadline, Entry{id, std::move(fire)});
    return id;
}

bool TimerQueue::cancel(Clock::TimerID id) {
    // The map is ordered by deadline, not id, so this is a linear search.
    const auto found = std::find_if(timers_.begin(), timers_.end(),
                                    [id](const auto& timer) { return timer.second.id == id; });
    if (found == timers_.end())
        return false;
    timers_.erase(found);
    return true;
}

std::optional<TimeInterval> TimerQueue::earliestDeadline() const {
    if (timers_.empty())
        return std::nullopt;
    return timers_.begin()->first;
}

std::optional<TimerQueue::Due> TimerQueue::takeDue(TimeInterval time) {
    const auto first = timers_.begin();
    if (first == timers_.end() || first->first > time)
        return std::nullopt;
    Due due{first->first, std::move(first->second.fire)};
    timers_.erase(first);
    return due;
}

} // namespace Foundation
