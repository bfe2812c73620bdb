#pragma once
// Dispatch queues: the main queue (the main run loop), the global concurrent queue, and
// labelled serial queues. A queue is a cheap handle; copies refer to the same queue, and
// pending work keeps the queue alive.

#include "Foundation/Clock.h"

#include <functional>
#include <memory>
#include <string>

namespace Foundation {

// A point on the current clock.
struct DispatchTime {
    TimeInterval seconds = 0;
    static DispatchTime now();
    DispatchTime operator+(TimeInterval delay) const { return {seconds + delay}; }
    auto operator<=>(const DispatchTime&) const = default;
};

class DispatchQueue {
public:
    static DispatchQueue main();
    static DispatchQueue global();
    // A new serial queue: work runs one item at a time, in order, off the main thread.
    explicit DispatchQueue(std::string label);

    const std::string& label() const;
    void async(std::function<void()> work) const;
    void asyncAfter(DispatchTime deadline, std::function<void()> work) const;
    // Runs `work` on the queue and waits for it. Calling it from the queue itself is a
    // programming error (it would deadlock) and stops the program.
    void sync(const std::function<void()>& work) const;
    // True while the calling thread is running this queue's work.
    bool isCurrent() const;

    bool operator==(const DispatchQueue& other) const { return impl_ == other.impl_; }

    struct Impl;

private:
    explicit DispatchQueue(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
    std::shared_ptr<Impl> impl_;
};

} // namespace Foundation
