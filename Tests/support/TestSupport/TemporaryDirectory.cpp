#include "TestSupport/TemporaryDirectory.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace TestSupport {

TemporaryDirectory::TemporaryDirectory(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data()))
        throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = buffer.data();
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

ScopedDataFolder::ScopedDataFolder() : folder_("vantra-home") {
    if (const char* old = std::getenv("VANTRA_HOME"))
        previous_ = old;
    ::setenv("VANTRA_HOME", folder_.path().c_str(), 1);
}

ScopedDataFolder::~ScopedDataFolder() {
    if (previous_) {
        ::setenv("VANTRA_HOME", previous_->c_str(), 1);
    } else {
        ::unsetenv("VANTRA_HOME");
    }
}

std::filesystem::path sourceDirectory() {
    return VANTRA_SOURCE_DIR;
}

} // namespace TestSupport
