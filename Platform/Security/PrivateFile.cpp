/*
 * Applies one privacy rule to stat data, so that a path and an already open descriptor are judged
 * alike.
 */
#include "Security/PrivateFile.h"

#include <cerrno>
#include <unistd.h>

namespace Security {

OSStatus PrivateFile::examine(const std::filesystem::path& path, PrivateFile& out) {
    out = PrivateFile{};
    // lstat does not follow links, so a symbolic link fails the regular-file test in check. A
    // missing file counts as success with exists left false.
    if (::lstat(path.c_str(), &out.info) != 0)
        return errno == ENOENT ? errSecSuccess : errSecIO;
    out.exists = true;
    return check(out.info);
}

OSStatus PrivateFile::check(const struct stat& info) {
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0)
        return errSecAuthFailed;
    return errSecSuccess;
}

} // namespace Security
