/*
 * Writes the bytes to a uniquely named hidden file in the destination folder, then sets its mode,
 * flushes and closes it before renaming it over the destination. A step that fails after the
 * temporary file exists, up to and including the rename, goes through `abandon`, which removes
 * that file and throws. The flush must come before the rename, or a crash could leave the new name
 * on contents that never reached the disk.
 */
#include "Foundation/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace Foundation {

namespace {

[[noreturn]] void fail(int error, const std::string& what, const std::filesystem::path& file) {
    throw std::system_error(error, std::generic_category(), what + " " + file.string());
}

// One write may take fewer bytes than asked for, so this loops over the rest, and a call
// interrupted by a signal is repeated. On false, errno still holds the cause for the caller.
bool writeAll(int fd, const std::uint8_t* bytes, std::size_t count) {
    while (count > 0) {
        ssize_t written = ::write(fd, bytes, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

void writeFileAtomically(const Data& data, const std::filesystem::path& file, mode_t mode) {
    // A bare file name has an empty parent path, which could not be opened for the final flush.
    const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::string pattern = (folder / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkostemp replaces the X's in place, so it needs a writable, null-terminated buffer.
    name.push_back('\0');
    // mkstemp creates the file with mode 0600 and O_EXCL, so nobody else can open it meanwhile.
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        fail(errno, "cannot create a temporary file for", file);
    const std::string temporary(name.data());
    auto abandon = [&](const char* what) {
        // Saved first, because close and unlink may overwrite errno.
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.c_str());
        fail(error, what, file);
    };
    // fchmod sets exactly `mode`; the process's umask does not apply to it.
    if (::fchmod(fd, mode) != 0)
        abandon("cannot set permissions of");
    if (!writeAll(fd, data.data(), data.count()))
        abandon("cannot write");
    if (::fsync(fd) != 0)
        abandon("cannot flush");
    // Linux releases the descriptor even when close reports an error. Marking it closed beforehand
    // keeps `abandon` from closing a number that another thread may have been given since.
    const int closing = fd;
    fd = -1;
    if (::close(closing) != 0)
        abandon("cannot close");
    if (::rename(temporary.c_str(), file.c_str()) != 0)
        abandon("cannot replace");
    // Make the rename itself durable.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace Foundation
