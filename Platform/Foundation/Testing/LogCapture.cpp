/*
 * Installs a log writer that appends records to a mutex-guarded list, and puts back the writer it
 * replaced on destruction, so nested captures must end in reverse order. Lookups work on a copy
 * taken under the lock.
 */
#include "Foundation/Testing/LogCapture.h"

namespace Foundation {

LogCapture::LogCapture() {
    previous_ = LogSink::setWriter([state = state_](const LogRecord& record) {
        MutexLock lock(state->mutex);
        state->records.push_back(record);
    });
}

LogCapture::~LogCapture() {
    LogSink::setWriter(std::move(previous_));
}

std::vector<LogRecord> LogCapture::records() const {
    MutexLock lock(state_->mutex);
    return state_->records;
}

std::vector<std::string> LogCapture::messages() const {
    std::vector<std::string> messages;
    // The loop runs over a snapshot, so records logged meanwhile are not included.
    for (const auto& record : records())
        messages.push_back(record.message);
    return messages;
}

bool LogCapture::contains(std::string_view text) const {
    for (const auto& message : messages())
        if (message.find(text) != std::string::npos)
            return true;
    return false;
}

void LogCapture::clear() {
    MutexLock lock(state_->mutex);
    state_->records.clear();
}

} // namespace Foundation
