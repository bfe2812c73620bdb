/*
 * Runs submitted closures on threads that are started on demand. submit queues the work under the
 * mutex, and workers take it from the front and run it outside the lock. On destruction the
 * workers empty the queue before they exit.
 */
#include "Foundation/Concurrency/ThreadPool.h"

namespace Foundation {

ThreadPool& ThreadPool::shared() {
    // Never destroyed: work may still be running while statics are torn down at exit.
    static auto* pool = new ThreadPool(64);
    return *pool;
}

ThreadPool::ThreadPool(std::size_t maxThreads) : maxThreads_(maxThreads < 1 ? 1 : maxThreads) {}

ThreadPool::~ThreadPool() {
    {
        MutexLock lock(mutex_);
        stopping_ = true;
    }
    available_.notify_all();
    for (auto& t : threads_)
        t.join();
}

void ThreadPool::submit(std::function<void()> work) {
    {
        MutexLock lock(mutex_);
        queue_.push_back(std::move(work));
        // A notified worker counts as idle until it wakes, so the test compares with the queue
        // length: with one idle worker, a second quick submit sees 1 < 2 and starts another
        // thread.
        if (idle_ < queue_.size() && threads_.size() < maxThreads_) {
            threads_.emplace_back([this] { worker(); });
        }
    }
    available_.notify_one();
}

std::size_t ThreadPool::threadCount() const {
    MutexLock lock(mutex_);
    return threads_.size();
}

std::size_t ThreadPool::busyCount() const {
    MutexLock lock(mutex_);
    return queue_.size() + (threads_.size() - idle_);
}

void ThreadPool::worker() {
    MutexLock lock(mutex_);
    for (;;) {
        ++idle_;
        while (!stopping_ && queue_.empty())
            lock.wait(available_);
        --idle_;
        if (queue_.empty())
            return; // stopping and nothing left
        auto work = std::move(queue_.front());
        queue_.pop_front();
        // Unlocked while running, so the work can itself call submit and other workers can
        // proceed.
        lock.unlock();
        work();
        lock.lock();
    }
}

} // namespace Foundation
