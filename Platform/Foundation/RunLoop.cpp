#include "Foundation/RunLoop.h"

#include "Foundation/Thread.h"

#include <chrono>

namespace Foundation {

RunLoop& RunLoop::main() {
    // Never destroyed: worker threads may still post while statics are torn down at exit.
    static auto* loop = new RunLoop();
    return *loop;
}

void RunLoop::perform(std::function<void()> work) {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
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
            std::lock_guard lock(mutex_);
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
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(timeout));
    for (;;) {
        drain();
        if (predicate())
            return true;
        std::unique_lock lock(mutex_);
        if (queue_.empty()) {
            // Wake up now and then: the predicate may depend on another thread's state alone.
            auto slice = std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(5));
            posted_.wait_until(lock, slice, [this] { return !queue_.empty(); });
        }
        if (std::chrono::steady_clock::now() >= deadline && queue_.empty()) {
            lock.unlock();
            return predicate();
        }
    }
}

bool RunLoop::waitForWork(TimeInterval timeout) {
    std::unique_lock lock(mutex_);
    return posted_.wait_for(lock, std::chrono::duration<double>(timeout), [this] { return !queue_.empty(); });
}

bool RunLoop::hasPendingWork() const {
    std::lock_guard lock(mutex_);
    return !queue_.empty();
}

void RunLoop::setWakeHandler(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
}

} // namespace Foundation
