#pragma once
// A fresh folder under /tmp that is removed with the object; optionally the app's data folder.

#include "TestSupport/ScopedEnvironmentVariable.h"

#include <filesystem>
#include <string>

namespace TestSupport {

class TemporaryDirectory {
public:
    explicit TemporaryDirectory(const std::string& prefix = "vantra-test");
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Points $VANTRA_HOME at a fresh folder for the lifetime of the object.
class ScopedDataFolder {
public:
    ScopedDataFolder();
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    TemporaryDirectory folder_;
    ScopedEnvironmentVariable home_;
};

// The repository's root folder (for fixtures and resources).
std::filesystem::path sourceDirectory();

} // namespace TestSupport
