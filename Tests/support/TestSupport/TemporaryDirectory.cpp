/*
 * Makes a uniquely named folder and deletes it with its contents on destruction, optionally
 * pointing an environment variable at it.
 */
#include "TestSupport/TemporaryDirectory.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace TestSupport {

TemporaryDirectory::TemporaryDirectory(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data()))
        throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = buffer.data();
}

TemporaryDirectory::~TemporaryDirectory() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

// folder_ is declared first, so it exists before home_ uses its path.
ScopedDataFolder::ScopedDataFolder()
    : folder_("vantra-home"), home_("VANTRA_HOME", folder_.path().string()) {}

std::filesystem::path sourceDirectory() {
    return VANTRA_SOURCE_DIR;
}

} // namespace TestSupport
