#pragma once
// The process's environment and the one folder that holds all of the app's state.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace Foundation {

class ProcessInfo {
public:
    static ProcessInfo& processInfo();

    std::map<std::string, std::string> environment() const;
    std::optional<std::string> environmentValue(const std::string& name) const;
    std::string operatingSystemVersionString() const;
};

// $VANTRA_HOME when set, else $XDG_DATA_HOME/VantraAmbrel, else ~/.local/share/VantraAmbrel.
// Created with mode 0700 when missing. Read on every call, so tests may point it elsewhere.
std::filesystem::path applicationDataDirectory();

} // namespace Foundation
