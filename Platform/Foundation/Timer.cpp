/*
 * Runs a block on the main queue at times set by a clock, once or repeatedly. Each wake-up passes
 * from the clock's thread through the main queue to timerFired(), which books the next deadline
 * and then calls fire(). The mutex guards the mutable state and is never held while the block
 * runs, so the block may call back into its timer.
 */
#include "Foundation/Timer.h"

#include "Foundation/DispatchQueue.h"

#include <algorithm>
#include <cmath>

namespace Foundation {

std::shared_ptr<Timer> Timer::scheduledTimer(TimeInterval interval, bool repeats, Block block) {
    auto timer = std::make_shared<Timer>(Private{}, interval, repeats, std::move(block));
    timer->schedule(timer->clock_->now() + timer->interval_);
    return timer;
}

Timer::Timer(Private, TimeInterval interval, bool repeats, Block block)
    : interval_(std::max(interval, 0.0001)), repeats_(repeats), clock_(Clock::current()),
      block_(std::make_shared<const Block>(std::move(block))) {}

void Timer::schedule(TimeInterval deadline) {
    // Held across the clock call, so a wake-up that comes at once waits in timerFired() until
    // pending_ is stored; otherwise its reset could be overwritten by a spent id.
    MutexLock lock(mutex_);
    if (!valid_)
        return;
    deadline_ = deadline;
    const auto generation = ++generation_;
    // The clock fires on its own thread; the block runs on the main queue. The strong reference
    // is what keeps a scheduled timer alive.
    pending_ = clock_->schedule(deadline, [self = shared_from_this(), generation] {
        DispatchQueue::main().async([self, generation] { self->timerFired(generation); });
    });
}

void Timer::timerFired(std::uint64_t generation) {
    TimeInterval next = 0;
    {
        MutexLock lock(mutex_);
        // A call already queued on the main queue outlives invalidate(), so it is dropped here.
        if (!valid_ || generation != generation_)
            return;
        pending_ = 0;
        if (repeats_) {
            const TimeInterval now = clock_->now();
            next = deadline_ + interval_;
            // Skips missed deadlines but stays on the original grid: with deadline 10, interval 1
            // and now 13.5, next is 10 + 1 * (3 + 1) = 14.
            if (next <= now)
                next = deadline_ + interval_ * (std::floor((now - deadline_) / interval_) + 1);
        }
    }
    // Booked before the block runs, so invalidate() inside the block finds this wake-up and
    // cancels it.
    if (repeats_)
        schedule(next);
    fire();
}

void Timer::fire() {
    std::shared_ptr<const Block> block;
    {
        MutexLock lock(mutex_);
        if (!valid_)
            return;
        block = block_; // held here, so invalidate() inside the block cannot destroy what is running
    }
    (*block)(*this);
    if (!repeats_)
        invalidate();
}

void Timer::invalidate() {
    // Cancelling may drop the clock's reference, perhaps the last one; this keeps the object alive
    // until the function returns.
    auto keepAlive = shared_from_this();
    Clock::TimerID pending = 0;
    std::shared_ptr<const Block> released;
    {
        MutexLock lock(mutex_);
        if (!valid_)
            return;
        valid_ = false;
        pending = pending_;
        pending_ = 0;
        // Moved out so that the block's captures are destroyed after the lock is released, as
        // their destructors may call this timer.
        released = std::move(block_);
    }
    if (pending)
        clock_->cancel(pending);
}

bool Timer::isValid() const {
    MutexLock lock(mutex_);
    return valid_;
}

} // namespace Foundation
