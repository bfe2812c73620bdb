#include "FirebaseAnalytics/AnalyticsEventLog.h"

#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/ProcessInfo.h"

#include <cerrno>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace FirebaseAnalytics {

namespace {

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& file) {
    throw std::system_error(errno, std::generic_category(), what + " " + file.string());
}

// Closes the descriptor on every path out.
struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

std::filesystem::path AnalyticsEventLog::file() {
    return Foundation::applicationDataDirectory() / "analytics-events.jsonl";
}

void AnalyticsEventLog::append(const nlohmann::ordered_json& record) {
    static Foundation::Mutex mutex; // one append at a time: lines from two threads never interleave
    const std::string line = record.dump() + "\n";
    const auto path = file();

    Foundation::MutexLock lock(mutex);
    FileDescriptor descriptor{::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600)};
    if (descriptor.fd < 0)
        fail("cannot open", path);
    struct stat status {};
    if (::fstat(descriptor.fd, &status) != 0)
        fail("cannot read the size of", path);
    std::size_t written = 0;
    while (written < line.size()) {
        ssize_t count = ::write(descriptor.fd, line.data() + written, line.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            int error = count < 0 ? errno : EIO;
            // Cut the partial line off so the next one starts on a line of its own.
            [[maybe_unused]] int ignored = ::ftruncate(descriptor.fd, status.st_size);
            errno = error;
            fail("cannot write to", path);
        }
        written += static_cast<std::size_t>(count);
    }
}

} // namespace FirebaseAnalytics
