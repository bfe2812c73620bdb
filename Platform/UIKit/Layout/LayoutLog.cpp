#include "UIKit/Layout/LayoutLog.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace UIKit {

namespace {
std::mutex mutex;
LayoutLog::Sink& sink() {
    static LayoutLog::Sink s;
    return s;
}
} // namespace

void LayoutLog::write(const std::string& message) {
    Sink copy;
    {
        std::lock_guard lock(mutex);
        copy = sink();
    }
    if (copy)
        copy(message);
    else
        std::fprintf(stderr, "[LayoutConstraints] %s\n", message.c_str());
}

LayoutLog::Sink LayoutLog::setSink(Sink s) {
    std::lock_guard lock(mutex);
    return std::exchange(sink(), std::move(s));
}

} // namespace UIKit
