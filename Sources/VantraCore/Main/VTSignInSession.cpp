/*
 * Keeps the session number and the stamp under one mutex, so they change together. Starting or
 * ending a session moves the stamp, and the checks compare against it.
 */
#include "VantraCore/Main/VTSignInSession.h"

#include <atomic>

namespace VantraCore {
namespace {
// Unique in the process, so a generation of one session object never matches another's.
std::atomic<VTSignInSession::Generation> lastGeneration{0};
} // namespace

VTSignInSession::Generation VTSignInSession::begin() {
    Foundation::MutexLock lock(mutex_);
    current_ = ++lastGeneration;
    ++stamp_;
    return *current_;
}

std::optional<VTSignInSession::Generation> VTSignInSession::current() const {
    Foundation::MutexLock lock(mutex_);
    return current_;
}

bool VTSignInSession::end(Generation generation) {
    Foundation::MutexLock lock(mutex_);
    // An empty current_ is unequal to any number, so a second end for the same session stops here
    // and leaves the stamp alone.
    if (current_ != generation)
        return false;
    current_.reset();
    ++stamp_;
    return true;
}

void VTSignInSession::endCurrent() {
    Foundation::MutexLock lock(mutex_);
    current_.reset();
    ++stamp_;
}

VTSignInSession::Stamp VTSignInSession::stamp() const {
    Foundation::MutexLock lock(mutex_);
    return stamp_;
}

bool VTSignInSession::isCurrent(Stamp stamp) const {
    Foundation::MutexLock lock(mutex_);
    return stamp_ == stamp;
}

bool VTSignInSession::applyIfCurrent(Stamp stamp, const std::function<void()>& apply) {
    Foundation::MutexLock lock(mutex_);
    // Work that took stamp 4 is refused once a sign-out has made it 5, also after the next sign-in
    // makes it 6.
    if (stamp_ != stamp)
        return false;
    apply();
    return true;
}

} // namespace VantraCore
