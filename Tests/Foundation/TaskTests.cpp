/*
 * Runs closures through Task and checks what value() hands back: the closure's result, or the
 * exception it threw. The bodies spin on atomics shared with the test, which fixes the order of
 * events that matter for overlap and cancellation.
 */
#include "Foundation/Task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace Foundation;

TEST(Task, ChildrenStartTogetherAndAreAwaitedInOrder) {
    std::atomic<int> started{0};
    auto waitForBoth = [&] {
        ++started;
        // Each child waits for the other to start: this only finishes if both run at once.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (started < 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        return started.load();
    };
    auto a = Task<int>::run(waitForBoth);
    auto b = Task<int>::run(waitForBoth);
    EXPECT_EQ(a.value(), 2);
    EXPECT_EQ(b.value(), 2);
}

TEST(Task, ValueRethrowsTheBodysError) {
    auto task = Task<int>::run([]() -> int { throw std::runtime_error("boom"); });
    EXPECT_THROW(task.value(), std::runtime_error);
}

TEST(Task, CancellationIsSeenByTheBody) {
    std::atomic<bool> go{false};
    auto task = Task<void>::run([&] {
        // Holds the body until cancel() has been called; otherwise checkCancellation() could run
        // first, see nothing and let the task end normally.
        while (!go)
            std::this_thread::yield();
        Task<>::checkCancellation();
    });
    task.cancel();
    go = true;
    EXPECT_THROW(task.value(), CancellationError);
    EXPECT_TRUE(task.isFinished());
    EXPECT_FALSE(Task<>::isCancelled()); // outside any task
}
