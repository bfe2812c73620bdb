/*
 * Exercises queues, the main run loop and the two clocks that drive delayed work. Work for the
 * main queue only runs while the test thread drains or waits on the run loop, whereas worker
 * queues proceed by themselves. Tests with a virtual clock advance time by hand and need no
 * waiting; those with a real clock wait up to a limit.
 */
#include "Foundation/DispatchQueue.h"
#include "Foundation/RealClock.h"
#include "Foundation/RunLoop.h"
#include "Foundation/Testing/VirtualClock.h"
#include "Foundation/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

using namespace Foundation;

TEST(RunLoop, MainQueueRunsWorkInPostedOrderIncludingWorkPostedWhileDraining) {
    std::vector<int> order;
    auto main = DispatchQueue::main();
    // Posting from the main thread only queues the block. Item 3 is posted while 1 runs, so it
    // lands behind 2, and the same drain still picks it up.
    main.async([&] {
        order.push_back(1);
        main.async([&] { order.push_back(3); });
    });
    main.async([&] { order.push_back(2); });
    RunLoop::main().drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(RunLoop, WorkPostedFromAWorkerRunsOnTheMainThread) {
    std::atomic<bool> ranOnMain{false};
    // A plain bool is enough: it is written by main-queue work and read by the condition, both on
    // the main thread inside runUntil.
    bool done = false;
    DispatchQueue::global().async([&] {
        DispatchQueue::main().async([&] {
            ranOnMain = Thread::isMainThread();
            done = true;
        });
    });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }, 5));
    EXPECT_TRUE(ranOnMain);
}

TEST(RunLoop, RunUntilGivesUpAfterTheTimeout) {
    EXPECT_FALSE(RunLoop::main().runUntil([] { return false; }, 0.05));
}

TEST(VirtualClock, AsyncAfterFiresInDeadlineOrderOnlyWhenTimeReachesIt) {
    auto clock = std::make_shared<VirtualClock>();
    ScopedClockOverride scope(clock);
    std::vector<std::string> fired;
    auto main = DispatchQueue::main();
    main.asyncAfter(DispatchTime::now() + 2.0, [&] { fired.push_back("2s"); });
    main.asyncAfter(DispatchTime::now() + 0.35, [&] {
        fired.push_back("0.35s");
        // Scheduled from inside the advanced span: must still fire in the same advance.
        main.asyncAfter(DispatchTime::now() + 0.5, [&] { fired.push_back("0.85s"); });
    });
    clock->advance(0.3);
    EXPECT_TRUE(fired.empty());
    // Time goes from 0.3 to 1.3, but each callback must see its own deadline as the current time.
    // The first sees 0.35 and schedules 0.85, inside the span. If it saw 1.3 instead, the nested
    // timer would be due at 1.8 and miss this advance.
    clock->advance(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"0.35s", "0.85s"}));
    clock->advance(0.7);
    EXPECT_EQ(fired, (std::vector<std::string>{"0.35s", "0.85s", "2s"}));
    EXPECT_DOUBLE_EQ(clock->now(), 1797359400.0 + 2.0);
}

TEST(VirtualClock, CancelledTimerNeverFires) {
    auto clock = std::make_shared<VirtualClock>();
    bool fired = false;
    auto id = clock->schedule(clock->now() + 1, [&] { fired = true; });
    EXPECT_TRUE(clock->cancel(id));
    // The first cancel removed the timer, so a second one finds nothing and reports false.
    EXPECT_FALSE(clock->cancel(id));
    clock->advance(5);
    EXPECT_FALSE(fired);
}

TEST(RealClock, AsyncAfterOnAWorkerQueueFires) {
    std::atomic<bool> fired{false};
    DispatchQueue queue("com.vantra.tests.delay");
    queue.asyncAfter(DispatchTime::now() + 0.01, [&] { fired = true; });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return fired.load(); }, 5));
}

TEST(RealClock, ADelayEndsOnTimeWhenTheWallClockIsSetBack) {
    std::atomic<TimeInterval> wall{1797359400.0};
    std::atomic<bool> fired{false};
    RealClock clock([&] { return wall.load(); });
    clock.schedule(clock.now() + 0.01, [&] { fired = true; });
    // A timer measured against the wall clock would now be due in about 3600 seconds, far beyond
    // the 5 second limit below.
    wall = wall - 3600; // a time sync puts the wall clock back an hour
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return fired.load(); }, 5));
}

TEST(DispatchQueue, SerialQueueRunsOneItemAtATimeInOrder) {
    DispatchQueue queue("com.vantra.tests.serial");
    std::mutex mutex;
    std::vector<int> order;
    std::atomic<int> inside{0};
    std::atomic<int> maxInside{0};
    for (int i = 0; i < 200; ++i) {
        queue.async([&, i] {
            int now = ++inside;
            maxInside = std::max(maxInside.load(), now);
            {
                // The lock keeps the vector intact even if items overlap, so a broken queue fails
                // the checks rather than corrupting memory.
                std::lock_guard lock(mutex);
                order.push_back(i);
            }
            --inside;
        });
    }
    // On a serial queue this waits for the 200 items posted before it, after which order can be
    // read without the lock.
    queue.sync([] {});
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_EQ(maxInside.load(), 1);
}

TEST(DispatchQueue, IsCurrentOnlyInsideItsOwnWork) {
    DispatchQueue queue("com.vantra.tests.current");
    bool inside = false;
    queue.sync([&] { inside = queue.isCurrent(); });
    EXPECT_TRUE(inside);
    EXPECT_FALSE(queue.isCurrent());
    EXPECT_TRUE(DispatchQueue::main().isCurrent());
}

TEST(DispatchQueueDeathTest, SyncOnTheTargetQueueStops) {
    // A sync onto the current queue would wait for itself forever, so it must abort with this
    // message. The statement runs in a child process, whose error output is matched against the
    // text.
    EXPECT_DEATH(DispatchQueue::main().sync([] {}), "DispatchQueue.sync called on the queue it targets");
}
