/*
 * Records the thread that runs static initialisation as the main one and, in debug builds, stops
 * the program with the caller's location when a check finds the wrong thread.
 */
#include "Foundation/Thread.h"

#include "Foundation/FatalError.h"

#include <string>
#include <thread>

namespace Foundation {
namespace {
// Set during dynamic initialisation, so an initialiser in another source file that runs earlier
// finds it not yet set.
const std::thread::id mainThreadID = std::this_thread::get_id();

// Called only from the debug checks, hence unused when NDEBUG is defined.
[[maybe_unused]] std::string describe(const CallSite& where) {
    return std::string(where.function) + " (" + where.file + ":" + std::to_string(where.line) + ")";
}
} // namespace

bool Thread::isMainThread() {
    return std::this_thread::get_id() == mainThreadID;
}

void dispatchPreconditionOnMain([[maybe_unused]] CallSite where) {
#ifndef NDEBUG
    if (!Thread::isMainThread())
        fatalError("must run on the main queue: " + describe(where));
#endif
}

void dispatchPreconditionNotOnMain([[maybe_unused]] CallSite where) {
#ifndef NDEBUG
    if (Thread::isMainThread())
        fatalError("must not block the main queue: " + describe(where));
#endif
}

} // namespace Foundation
