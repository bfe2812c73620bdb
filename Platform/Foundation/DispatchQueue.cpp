/*
 * Sends work to one of three places by the queue's kind: the main run loop, the shared thread
 * pool, or a pending list that a single pool task drains in order. Work run on the pool sets a
 * thread-local marker, which isCurrent() compares and sync() relies on to refuse waiting on its
 * own queue.
 */
#include "Foundation/DispatchQueue.h"

#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/Concurrency/ThreadPool.h"
#include "Foundation/FatalError.h"
#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"

#include <deque>
#include <future>

namespace Foundation {

enum class QueueKind { main, global, serial };

struct DispatchQueue::Impl : std::enable_shared_from_this<DispatchQueue::Impl> {
    QueueKind kind;
    std::string label;
    Mutex mutex;
    std::deque<std::function<void()>> pending VT_GUARDED_BY(mutex); // serial queues only
    // True from the submission of a drain until that drain finds the list empty, so a serial queue
    // has at most one drain at a time.
    bool running VT_GUARDED_BY(mutex) = false;

    Impl(QueueKind k, std::string l) : kind(k), label(std::move(l)) {}

    void enqueue(std::function<void()> work);
    void runSerial();
};

namespace {
thread_local const DispatchQueue::Impl* currentQueue = nullptr;

struct CurrentQueueScope {
    const DispatchQueue::Impl* previous;
    explicit CurrentQueueScope(const DispatchQueue::Impl* q) : previous(currentQueue) { currentQueue = q; }
    ~CurrentQueueScope() { currentQueue = previous; }
};
} // namespace

void DispatchQueue::Impl::enqueue(std::function<void()> work) {
    switch (kind) {
    case QueueKind::main:
        RunLoop::main().perform(std::move(work));
        return;
    case QueueKind::global:
        ThreadPool::shared().submit([self = shared_from_this(), work = std::move(work)] {
            CurrentQueueScope scope(self.get());
            work();
        });
        return;
    case QueueKind::serial: {
        MutexLock lock(mutex);
        pending.push_back(std::move(work));
        if (running)
            return;
        running = true;
    }
        // The lock ended with the block above, so the pool is called without holding it.
        ThreadPool::shared().submit([self = shared_from_this()] { self->runSerial(); });
        return;
    }
}

void DispatchQueue::Impl::runSerial() {
    CurrentQueueScope scope(this);
    for (;;) {
        std::function<void()> work;
        {
            MutexLock lock(mutex);
            if (pending.empty()) {
                // Cleared under the lock that saw the list empty: a concurrent enqueue either gets
                // its item in before this check or finds false and submits a new drain.
                running = false;
                return;
            }
            work = std::move(pending.front());
            pending.pop_front();
        }
        // Runs with the mutex released, so work may call async on its own queue.
        work();
    }
}

DispatchTime DispatchTime::now() {
    return {Clock::current()->now()};
}

DispatchQueue DispatchQueue::main() {
    static auto* impl =
        new std::shared_ptr<Impl>(std::make_shared<Impl>(QueueKind::main, "com.apple.main-thread"));
    return DispatchQueue(*impl);
}

DispatchQueue DispatchQueue::global() {
    static auto* impl =
        new std::shared_ptr<Impl>(std::make_shared<Impl>(QueueKind::global, "com.apple.root.default-qos"));
    return DispatchQueue(*impl);
}

DispatchQueue::DispatchQueue(std::string label)
    : impl_(std::make_shared<Impl>(QueueKind::serial, std::move(label))) {}

const std::string& DispatchQueue::label() const {
    return impl_->label;
}

void DispatchQueue::async(std::function<void()> work) const {
    impl_->enqueue(std::move(work));
}

void DispatchQueue::asyncAfter(DispatchTime deadline, std::function<void()> work) const {
    // Capturing the Impl keeps the queue alive until the deadline; the callback only enqueues, so
    // the work still runs by the queue's own rules.
    Clock::current()->schedule(deadline.seconds, [impl = impl_, work = std::move(work)]() mutable {
        impl->enqueue(std::move(work));
    });
}

void DispatchQueue::sync(const std::function<void()>& work) const {
    // For the global queue this also stops a call made from any global work item, even though
    // another pool thread might be free.
    if (isCurrent())
        fatalError("DispatchQueue.sync called on the queue it targets: " + impl_->label);
    std::promise<void> done;
    auto finished = done.get_future();
    impl_->enqueue([&] {
        try {
            work();
            done.set_value();
        } catch (...) {
            // An exception from the work is carried by the promise and rethrown to the caller by
            // get().
            done.set_exception(std::current_exception());
        }
    });
    finished.get();
}

bool DispatchQueue::isCurrent() const {
    if (impl_->kind == QueueKind::main)
        return Thread::isMainThread();
    return currentQueue == impl_.get();
}

} // namespace Foundation
