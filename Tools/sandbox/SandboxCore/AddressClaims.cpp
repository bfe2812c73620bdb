/*
 * Keeps one small file per address and port, with the process id on its first line and the data
 * folder on the next. claim() writes the file, release() deletes it and holder() reads it back,
 * and all three find it through recordFile(). No address is reserved here: a claim that cannot be
 * written is dropped quietly, and a missing or malformed record reads as no holder.
 */
#include "SandboxCore/AddressClaims.h"

#include "Foundation/AtomicFile.h"
#include "Foundation/ProcessInfo.h"

#include <csignal>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Sandbox::AddressClaims {
namespace {

std::filesystem::path recordFile(const std::string& address, int port) {
    return folder() / (address + "-" + std::to_string(port));
}

struct Record {
    long long pid = 0;
    std::filesystem::path dataFolder;
};

std::optional<Record> read(const std::filesystem::path& file) {
    std::ifstream in(file);
    Record record;
    std::string folderLine;
    // The id must be positive, since kill() takes zero and negative ids as process groups. Reading
    // a whole line keeps spaces in the folder path.
    if (!(in >> record.pid) || !std::getline(in >> std::ws, folderLine) || record.pid <= 0)
        return std::nullopt;
    record.dataFolder = folderLine;
    return record;
}

} // namespace

std::filesystem::path folder() {
    auto runtime = Foundation::ProcessInfo::processInfo().environmentValue("XDG_RUNTIME_DIR");
    if (runtime && !runtime->empty())
        return std::filesystem::path(*runtime) / "vantra-sandbox";
    return "/tmp/vantra-sandbox-" + std::to_string(getuid());
}

void claim(const std::string& address, int port, const std::filesystem::path& dataFolder) {
    std::error_code error;
    const auto dir = folder();
    std::filesystem::create_directories(dir, error);
    ::chmod(dir.c_str(), 0700);
    // A folder someone else owns (a shared /tmp) is not written to: the records are only a help.
    struct stat info {};
    // lstat() does not follow links, so a symbolic link in the folder's place fails the directory
    // test.
    if (::lstat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid())
        return;
    try {
        Foundation::writeFileAtomically(
            Foundation::Data(std::to_string(getpid()) + "\n" + dataFolder.string() + "\n"),
            recordFile(address, port), 0600);
    } catch (const std::exception&) {
    }
}

void release(const std::string& address, int port, const std::filesystem::path& dataFolder) {
    const auto file = recordFile(address, port);
    if (auto record = read(file); record && record->pid == getpid() && record->dataFolder == dataFolder) {
        std::error_code error;
        std::filesystem::remove(file, error);
    }
}

std::optional<std::filesystem::path> holder(const std::string& address, int port) {
    auto record = read(recordFile(address, port));
    // Signal 0 delivers nothing and only tests the process, so a record left by a dead sandbox
    // yields no holder.
    if (!record || ::kill(static_cast<pid_t>(record->pid), 0) != 0)
        return std::nullopt;
    return record->dataFolder;
}

} // namespace Sandbox::AddressClaims
