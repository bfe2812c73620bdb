#include "Foundation/Clock.h"

#include "Foundation/Testing/VirtualClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Foundation;

TEST(ClockTest, OverridesNestAndTheRealClockComesBack) {
    const Clock* real = Clock::current().get();
    std::weak_ptr<VirtualClock> released;
    {
        auto outer = std::make_shared<VirtualClock>(100);
        ScopedClockOverride useOuter(outer);
        {
            auto inner = std::make_shared<VirtualClock>(200);
            released = inner;
            ScopedClockOverride useInner(std::move(inner));
            EXPECT_EQ(Clock::current()->now(), 200);
        }
        // The inner clock is no longer current, and nothing keeps it alive.
        EXPECT_TRUE(released.expired());
        EXPECT_EQ(Clock::current().get(), outer.get());
    }
    EXPECT_EQ(Clock::current().get(), real);
    Clock::setCurrent(nullptr);
    EXPECT_EQ(Clock::current().get(), real);
}

// Threads reading the clock while tests install and remove theirs always get a live one (the
// sanitizers of the test build catch a read of a clock already freed).
TEST(ClockTest, ReadsWhileClocksAreSwappedGetALiveClock) {
    std::atomic<bool> done{false};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&] {
            while (!done.load())
                EXPECT_GT(Clock::current()->now(), 0);
        });
    for (int i = 0; i < 2000; ++i)
        ScopedClockOverride swap(std::make_shared<VirtualClock>(1 + i));
    done = true;
    for (auto& reader : readers)
        reader.join();
}
