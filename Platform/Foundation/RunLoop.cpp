/*
 * Hands work from any thread to the main thread through a queue guarded by one mutex. Posting
 * appends an item, signals a condition variable and calls the wake handler. Draining, on the main
 * thread, pops items one at a time and runs each with the mutex released, so an item may post more
 * work itself. The waiting calls sleep on the same condition variable.
 */
#include "Foundation/RunLoop.h"

#include "Foundation/Thread.h"

#include <chrono>

namespace Foundation {
namespace {

// On the steady clock, a change of the system time neither stretches nor cuts a wait.
std::chrono::steady_clock::time_point deadlineAfter(TimeInterval timeout) {
    return std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                  std::chrono::duration<double>(timeout));
}

} // namespace

RunLoop& RunLoop::main() {
    // Never destroyed: worker threads may still post while statics are torn down at exit.
    static auto* loop = new RunLoop();
    return *loop;
}

void RunLoop::perform(std::function<void()> work) {
    std::function<void()> wake;
    {
        MutexLock lock(mutex_);
        queue_.push_back(std::move(work));
        // Copied under the lock but called after its release, so the handler may call back into
        // the run loop.
        wake = wake_;
    }
    posted_.notify_all();
    if (wake)
        wake();
}

std::size_t RunLoop::drain() {
    dispatchPreconditionOnMain();
    std::size_t count = 0;
    for (;;) {
        std::function<void()> work;
        {
            MutexLock lock(mutex_);
            if (queue_.empty())
                return count;
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        work();
        ++count;
    }
}

bool RunLoop::runUntil(const std::function<bool()>& predicate, TimeInterval timeout) {
    dispatchPreconditionOnMain();
    const auto deadline = deadlineAfter(timeout);
    for (;;) {
        drain();
        if (predicate())
            return true;
        MutexLock lock(mutex_);
        // Wake up now and then: the predicate may depend on another thread's state alone.
        const auto slice =
            std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(5));
        while (queue_.empty() && lock.waitUntil(posted_, slice) == std::cv_status::no_timeout) {
        }
        if (std::chrono::steady_clock::now() >= deadline && queue_.empty()) {
            // The predicate may use the run loop too, so the mutex is released first. This last
            // call catches a condition met during the final slice.
            lock.unlock();
            return predicate();
        }
    }
}

bool RunLoop::waitForWork(TimeInterval timeout) {
    const auto deadline = deadlineAfter(timeout);
    MutexLock lock(mutex_);
    while (queue_.empty() && lock.waitUntil(posted_, deadline) == std::cv_status::no_timeout) {
    }
    return !queue_.empty();
}

bool RunLoop::hasPendingWork() const {
    MutexLock lock(mutex_);
    return !queue_.empty();
}

void RunLoop::setWakeHandler(std::function<void()> wake) {
    MutexLock lock(mutex_);
    wake_ = std::move(wake);
}

} // namespace Foundation
