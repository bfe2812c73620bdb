#pragma once
// A timer on the main run loop that reads the current clock, so a test on the virtual clock sees
// it fire as time is advanced. Like the platform's, a scheduled timer keeps itself alive until it
// is invalidated (a one-shot timer: until it fires); its block should hold its owner weakly.

#include "Foundation/Clock.h"
#include "Foundation/Concurrency/Mutex.h"

#include <functional>
#include <memory>

namespace Foundation {

class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Block = std::function<void(Timer&)>;

    // The block runs on the main thread `interval` seconds from now (at least 0.1 ms), and with
    // `repeats` every `interval` after that; fires missed while the main thread was busy are
    // skipped, not run in a burst.
    static std::shared_ptr<Timer> scheduledTimer(TimeInterval interval, bool repeats, Block block);

    // Stops the timer for good; the block is released. Safe from inside the block.
    void invalidate();
    bool isValid() const;
    // Runs the block now (if valid); a one-shot timer is then invalidated, a repeating one keeps
    // its schedule.
    void fire();
    TimeInterval timeInterval() const { return interval_; }

private:
    struct Private {};

public:
    Timer(Private, TimeInterval interval, bool repeats, Block block);

private:
    void schedule(TimeInterval deadline);
    void timerFired(std::uint64_t generation);

    const TimeInterval interval_;
    const bool repeats_;
    const std::shared_ptr<Clock> clock_;
    mutable Mutex mutex_;
    std::shared_ptr<const Block> block_ VT_GUARDED_BY(mutex_);
    bool valid_ VT_GUARDED_BY(mutex_) = true;
    Clock::TimerID pending_ VT_GUARDED_BY(mutex_) = 0;
    TimeInterval deadline_ VT_GUARDED_BY(mutex_) = 0;
    std::uint64_t generation_ VT_GUARDED_BY(mutex_) = 0;
};

} // namespace Foundation
