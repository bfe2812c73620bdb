/*
 * Keeps the running task's cancellation flag in a thread-local pointer; a Scope installs it and
 * later restores the previous one, so scopes must end in reverse order.
 */
#include "Foundation/Task.h"

namespace Foundation {
namespace {
thread_local std::shared_ptr<std::atomic<bool>> currentFlag;
}

CancellationToken CancellationToken::current() {
    CancellationToken token;
    if (currentFlag)
        token.flag_ = currentFlag;
    return token;
}

CancellationToken::Scope::Scope(const CancellationToken& token) : previous_(currentFlag) {
    currentFlag = token.flag_;
}

CancellationToken::Scope::~Scope() {
    currentFlag = std::move(previous_);
}

} // namespace Foundation
