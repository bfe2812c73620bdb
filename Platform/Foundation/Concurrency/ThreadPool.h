#pragma once
// The shared worker threads behind global queues, serial queues and tasks. Work may block on
// I/O, so the pool grows when every worker is busy (up to a bound) instead of queueing behind
// a blocked call.

#include "Foundation/Concurrency/Mutex.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <thread>
#include <vector>

namespace Foundation {

class ThreadPool {
public:
    static ThreadPool& shared();

    explicit ThreadPool(std::size_t maxThreads);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void submit(std::function<void()> work);
    std::size_t threadCount() const;
    // Work waiting or running now (0: every worker is idle).
    std::size_t busyCount() const;

private:
    void worker();

    mutable Mutex mutex_;
    std::condition_variable_any available_;
    std::deque<std::function<void()>> queue_ VT_GUARDED_BY(mutex_);
    std::vector<std::thread> threads_ VT_GUARDED_BY(mutex_);
    std::size_t idle_ VT_GUARDED_BY(mutex_) = 0;
    const std::size_t maxThreads_;
    bool stopping_ VT_GUARDED_BY(mutex_) = false;
};

} // namespace Foundation
