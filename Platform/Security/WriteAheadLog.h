#pragma once
// Checks the keychain store's SQLite write-ahead log ("-wal") before the store is opened.
// SQLite reads a log up to its first frame whose checksum fails and silently ignores the rest,
// so a log damaged in the middle would hide every transaction committed after the damage.

#include "Security/OSStatus.h"

#include <filesystem>

namespace Security {

// errSecSuccess when the log is absent, empty or intact up to its end (a torn, unfinished last
// transaction counts as intact: it was never acknowledged); errSecDecode when a committed
// transaction of the log's current generation follows a frame that fails its checksum;
// errSecIO when the file cannot be read.
OSStatus checkWriteAheadLog(const std::filesystem::path& log);

} // namespace Security
