/*
 * Polls the shared pool's busy count, either while driving the main run loop or while sleeping
 * between checks.
 */
#include "TestSupport/Settle.h"

#include "Foundation/Concurrency/ThreadPool.h"
#include "Foundation/RunLoop.h"

#include <chrono>
#include <thread>

namespace TestSupport {

bool settle(std::size_t stillHeld, double timeout) {
    auto& main = Foundation::RunLoop::main();
    // Both halves matter: a worker that has just finished may have left work on the main queue
    // that is still to run.
    return main.runUntil(
        [&] { return Foundation::ThreadPool::shared().busyCount() <= stillHeld && !main.hasPendingWork(); },
        timeout);
}

bool waitForIdleWorkers(double timeout) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    while (Foundation::ThreadPool::shared().busyCount() > 0) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace TestSupport
