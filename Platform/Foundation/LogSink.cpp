/*
 * Stamps each log record and passes it to one process-wide writer, or to stderr as a formatted
 * line when none is installed. The writer sits in a mutex-guarded slot; a write copies the shared
 * pointer under the lock and calls the writer after releasing it, so a writer may itself log or be
 * replaced meanwhile.
 */
#include "Foundation/LogSink.h"

#include "Foundation/Clock.h"
#include "Foundation/Concurrency/Mutex.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <unistd.h>

namespace Foundation {
namespace {

struct WriterSlot {
    Mutex mutex;
    std::shared_ptr<LogSink::Writer> writer VT_GUARDED_BY(mutex);
};

WriterSlot& writerSlot() {
    static WriterSlot slot;
    return slot;
}

void writeToStandardError(const LogRecord& record) {
    std::string line = LogSink::formatLine(record) + "\n";
    // One write per line keeps lines from different threads whole.
    ::ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
    (void)ignored;
}

} // namespace

void LogSink::write(LogRecord record) {
    record.timestamp = Clock::current()->now();
    // This copy keeps the writer alive during the call. A thread that took it before a swap may
    // still call the old writer after setWriter has returned.
    std::shared_ptr<Writer> writer;
    {
        auto& slot = writerSlot();
        MutexLock lock(slot.mutex);
        writer = slot.writer;
    }
    if (writer)
        (*writer)(record);
    else
        writeToStandardError(record);
}

LogSink::Writer LogSink::setWriter(Writer writer) {
    auto& slot = writerSlot();
    MutexLock lock(slot.mutex);
    std::shared_ptr<Writer> previous = slot.writer;
    // An empty function is stored as a null pointer, which is what write tests to choose stderr.
    slot.writer = writer ? std::make_shared<Writer>(std::move(writer)) : nullptr;
    return previous ? *previous : Writer();
}

std::string LogSink::formatLine(const LogRecord& record) {
    // floor keeps the fraction positive before 1970: -0.25 gives second -1 and 750 ms.
    double whole = std::floor(record.timestamp);
    std::time_t seconds = static_cast<std::time_t>(whole);
    int milliseconds = static_cast<int>((record.timestamp - whole) * 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char time[64];
    std::strftime(time, sizeof time, "%Y-%m-%d %H:%M:%S", &local);
    char zone[16];
    std::strftime(zone, sizeof zone, "%z", &local);
    char prefix[160];
    std::snprintf(prefix, sizeof prefix, "%s.%03d%s %s[%d] <%s>", time, milliseconds, zone,
                  program_invocation_short_name, static_cast<int>(::getpid()),
                  rawValue(record.level).c_str());
    std::string line = prefix;
    // The colon stays when one part is empty, as in "[:fonts]".
    if (!record.subsystem.empty() || !record.category.empty())
        line += " [" + record.subsystem + ":" + record.category + "]";
    line += " ";
    // One record is one line: line breaks inside the message are written as "\n".
    for (char c : record.message) {
        if (c == '\n')
            line += "\\n";
        else if (c == '\r')
            line += "\\r";
        else
            line += c;
    }
    return line;
}

} // namespace Foundation
