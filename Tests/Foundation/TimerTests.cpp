/*
 * Drives Timer from a virtual clock, whose time moves when a test calls advance() or set(). The
 * fixture's block stores each firing time relative to `start`, and the tests compare that list
 * with the expected schedule. Weak pointers to some timers show that a finished timer is released.
 */
#include "Foundation/Timer.h"

#include "Foundation/RunLoop.h"
#include "Foundation/Testing/VirtualClock.h"

#include <gtest/gtest.h>

using namespace Foundation;

namespace {

class TimerTest : public ::testing::Test {
protected:
    // Declaration order matters: the clock must exist before the override takes it and before
    // `start` is read from it.
    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
    ScopedClockOverride scope{clock};
    TimeInterval start = clock->now();
    std::vector<TimeInterval> fired; // seconds after start

    Timer::Block record() {
        return [this](Timer&) { fired.push_back(clock->now() - start); };
    }
};

} // namespace

TEST_F(TimerTest, OneShotFiresOnceAtItsIntervalAndThenIsInvalid) {
    std::weak_ptr<Timer> weak = Timer::scheduledTimer(2.0, false, record());
    ASSERT_FALSE(weak.expired()); // scheduled timers keep themselves alive
    clock->advance(1.9);
    EXPECT_TRUE(fired.empty());
    clock->advance(5.0);
    // The clock ends at 6.9, yet the block saw 2.0: advance() stops at a deadline on its way.
    EXPECT_EQ(fired, std::vector<TimeInterval>{2.0});
    EXPECT_TRUE(weak.expired());
}

TEST_F(TimerTest, RepeatingTimerFiresEveryIntervalUntilInvalidated) {
    auto timer = Timer::scheduledTimer(1.0, true, record());
    clock->advance(3.5);
    EXPECT_EQ(fired, (std::vector<TimeInterval>{1.0, 2.0, 3.0}));
    EXPECT_TRUE(timer->isValid());
    timer->invalidate();
    EXPECT_FALSE(timer->isValid());
    clock->advance(5.0);
    EXPECT_EQ(fired.size(), 3u);
    EXPECT_EQ(clock->pendingTimers(), 0u);
}

TEST_F(TimerTest, InvalidateFromInsideTheBlockStopsARepeatingTimer) {
    int calls = 0;
    std::weak_ptr<Timer> weak = Timer::scheduledTimer(0.5, true, [&](Timer& timer) {
        if (++calls == 2)
            timer.invalidate();
    });
    clock->advance(10.0);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(weak.expired());
}

TEST_F(TimerTest, FireRunsNowAndKeepsARepeatingSchedule) {
    auto repeating = Timer::scheduledTimer(1.0, true, record());
    clock->advance(0.25);
    repeating->fire();
    clock->advance(0.75);
    // The early fire at 0.25 does not move the next deadline, which stays at 1.0 rather than 1.25.
    EXPECT_EQ(fired, (std::vector<TimeInterval>{0.25, 1.0}));
    repeating->invalidate();

    fired.clear();
    start = clock->now();
    auto oneShot = Timer::scheduledTimer(1.0, false, record());
    oneShot->fire();
    EXPECT_FALSE(oneShot->isValid());
    clock->advance(2.0);
    EXPECT_EQ(fired, std::vector<TimeInterval>{0.0});
}

TEST_F(TimerTest, MissedFiresAreSkippedNotBurst) {
    auto timer = Timer::scheduledTimer(1.0, true, record());
    // The clock jumps past several deadlines while the main queue is not drained.
    clock->set(start + 3.5);
    // Moves no time but lets the due timer run: deadlines 1, 2 and 3 collapse into one firing at
    // 3.5, and the next stays on the grid at 4.0.
    clock->advance(0);
    EXPECT_EQ(fired, std::vector<TimeInterval>{3.5});
    clock->advance(0.5);
    EXPECT_EQ(fired, (std::vector<TimeInterval>{3.5, 4.0}));
    timer->invalidate();
}
