/*
 * Runs one background thread that destroys values handed to it. Reclaimer::enqueue appends an item
 * to a shared queue and wakes the thread, which frees items in the order they came. Two running
 * counts, of items handed over and items freed, let drain wait for the work queued before it.
 */
#include "FHIR/Reclaimer.h"

#include "Foundation/Concurrency/Mutex.h"

#include <condition_variable>
#include <deque>
#include <thread>

namespace FHIR {

namespace {

class ReclaimQueue {
public:
    ReclaimQueue() {
        std::thread([this] { run(); }).detach();
    }

    void push(std::unique_ptr<Reclaimer::Item> item) {
        {
            Foundation::MutexLock lock(mutex_);
            items_.push_back(std::move(item));
            ++handedOver_;
        }
        wake_.notify_one();
    }

    void drain() {
        Foundation::MutexLock lock(mutex_);
        // Fixed on entry, so later pushes do not prolong the wait: with 5 handed over and 3 freed,
        // it returns once freed_ reaches 5.
        const std::size_t target = handedOver_;
        while (freed_ < target)
            lock.wait(done_);
    }

private:
    void run() {
        Foundation::MutexLock lock(mutex_);
        for (;;) {
            while (items_.empty())
                lock.wait(wake_);
            std::unique_ptr<Reclaimer::Item> item = std::move(items_.front());
            items_.pop_front();
            // The item is destroyed without the lock, so pushing threads need not wait for a long
            // walk. It is counted only afterwards, so drain cannot return while a destructor still
            // runs.
            lock.unlock();
            item.reset();
            lock.lock();
            ++freed_;
            done_.notify_all();
        }
    }

    Foundation::Mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable_any done_;
    std::deque<std::unique_ptr<Reclaimer::Item>> items_ VT_GUARDED_BY(mutex_);
    std::size_t handedOver_ VT_GUARDED_BY(mutex_) = 0;
    std::size_t freed_ VT_GUARDED_BY(mutex_) = 0;
};

ReclaimQueue& reclaimQueue() {
    // Never destroyed: its thread runs until the process ends, and values may be handed over while
    // the process exits.
    static ReclaimQueue* queue = new ReclaimQueue;
    return *queue;
}

} // namespace

void Reclaimer::enqueue(std::unique_ptr<Item> item) {
    reclaimQueue().push(std::move(item));
}

void Reclaimer::drain() {
    reclaimQueue().drain();
}

} // namespace FHIR
