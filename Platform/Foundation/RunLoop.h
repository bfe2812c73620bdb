#pragma once
// The main queue: a FIFO of work that the main thread drains. The desktop host drains it
// between window events; tests drain it or run it until a condition holds.

#include "Foundation/Clock.h"
#include "Foundation/Concurrency/Mutex.h"

#include <condition_variable>
#include <deque>
#include <functional>

namespace Foundation {

class RunLoop {
public:
    static RunLoop& main();

    // Any thread. Work runs on the main thread in the order it was posted.
    void perform(std::function<void()> work);

    // Main thread. Runs work until the queue is empty, including work posted meanwhile.
    // Returns how many items ran.
    std::size_t drain();
    // Main thread. Drains, then waits (real time) for more work until `predicate` holds or
    // `timeout` seconds pass. Returns the predicate's last value.
    bool runUntil(const std::function<bool()>& predicate, TimeInterval timeout = 5.0);
    // Main thread. Waits up to `timeout` seconds for work to arrive; true when some is queued.
    bool waitForWork(TimeInterval timeout);

    bool hasPendingWork() const;
    // Called (on the posting thread) whenever work is posted: the desktop host wakes its event loop.
    void setWakeHandler(std::function<void()> wake);

private:
    RunLoop() = default;
    mutable Mutex mutex_;
    std::condition_variable_any posted_;
    std::deque<std::function<void()>> queue_ VT_GUARDED_BY(mutex_);
    std::function<void()> wake_ VT_GUARDED_BY(mutex_);
};

} // namespace Foundation
