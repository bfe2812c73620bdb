#pragma once
// Which thread is the main (UI) thread, and the debug check that UI work runs there.

namespace Foundation {

class Thread {
public:
    // The main thread is the one that ran the program's static initialisation.
    static bool isMainThread();
};

// Where a check was called from. Filled by compiler builtins (GCC and clang both have them) rather
// than std::source_location, which clang 14 cannot use with libstdc++ 12.
struct CallSite {
    const char* function = __builtin_FUNCTION();
    const char* file = __builtin_FILE();
    int line = __builtin_LINE();
};

// Aborts (debug builds only) when called off the main thread, naming the caller.
void dispatchPreconditionOnMain(CallSite where = {});
// Aborts (debug builds only) when called on the main thread: for blocking calls.
void dispatchPreconditionNotOnMain(CallSite where = {});

} // namespace Foundation
