/*
 * Sends each message to one process-wide sink guarded by a mutex, or to stderr while that sink is
 * empty.
 */
#include "UIKit/Layout/LayoutLog.h"

#include "Foundation/Concurrency/Mutex.h"

#include <cstdio>
#include <utility>

namespace UIKit {

namespace {
Foundation::Mutex mutex;
LayoutLog::Sink& sink() VT_REQUIRES(mutex) {
    static LayoutLog::Sink s;
    return s;
}
} // namespace

void LayoutLog::write(const std::string& message) {
    Sink copy;
    {
        Foundation::MutexLock lock(mutex);
        // Copied so the call below runs unlocked: a sink may itself log or call setSink.
        copy = sink();
    }
    if (copy)
        copy(message);
    else
        std::fprintf(stderr, "[LayoutConstraints] %s\n", message.c_str());
}

LayoutLog::Sink LayoutLog::setSink(Sink s) {
    Foundation::MutexLock lock(mutex);
    return std::exchange(sink(), std::move(s));
}

} // namespace UIKit
