#pragma once
// Checks that a file holding keychain state is private to this user: a regular file (not a
// link), owned by us, with no access for group or others.

#include "Security/OSStatus.h"

#include <filesystem>
#include <sys/stat.h>

namespace Security {

struct PrivateFile {
    bool exists = false;
    struct stat info {};

    // errSecAuthFailed when the file exists but is not private; errSecIO when it cannot be examined.
    static OSStatus examine(const std::filesystem::path& path, PrivateFile& out);
    static OSStatus check(const struct stat& info);
    bool isSameFile(const PrivateFile& other) const {
        return exists == other.exists && info.st_dev == other.info.st_dev && info.st_ino == other.info.st_ino;
    }
};

} // namespace Security
