#include "VantraCore/Main/VTSignInSession.h"

#include <atomic>

namespace VantraCore {
namespace {
// Unique in the process, so a generation of one session object never matches another's.
std::atomic<VTSignInSession::Generation> lastGeneration{0};
} // namespace

VTSignInSession::Generation VTSignInSession::begin() {
    std::lock_guard lock(mutex_);
    current_ = ++lastGeneration;
    return *current_;
}

std::optional<VTSignInSession::Generation> VTSignInSession::current() const {
    std::lock_guard lock(mutex_);
    return current_;
}

bool VTSignInSession::end(Generation generation) {
    std::lock_guard lock(mutex_);
    if (current_ != generation)
        return false;
    current_.reset();
    return true;
}

} // namespace VantraCore
