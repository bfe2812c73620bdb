#pragma once
// Which thread is the main (UI) thread, and the debug check that UI work runs there.

#include <source_location>

namespace Foundation {

class Thread {
public:
    // The main thread is the one that ran the program's static initialisation.
    static bool isMainThread();
};

// Aborts (debug builds only) when called off the main thread, naming the caller.
void dispatchPreconditionOnMain(std::source_location where = std::source_location::current());
// Aborts (debug builds only) when called on the main thread: for blocking calls.
void dispatchPreconditionNotOnMain(std::source_location where = std::source_location::current());

}  // namespace Foundation
