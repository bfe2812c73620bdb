#pragma once
// Waiting for a condition instead of for time: "nothing is left to happen" holds once no
// worker of the shared pool has work and the main queue is empty, so whatever a released
// service call was going to change has been applied.

#include <cstddef>

namespace TestSupport {

// Runs the main queue until then (at most `timeout` real seconds); false when work remained.
// `stillHeld` workers may stay busy: the calls the test itself still holds.
bool settle(std::size_t stillHeld = 0, double timeout = 10);

// Waits, without running the main queue, until no worker of the shared pool has work: at the end
// of a test process, so work still under way (a store being opened) does not write into the
// folders after they are removed.
bool waitForIdleWorkers(double timeout = 5);

} // namespace TestSupport
