/*
 * Reads the environment and the system's name from the C library, and derives the app's data
 * folder from environment variables. Nothing is cached, so each call sees the environment as it is
 * at that moment.
 */
#include "Foundation/ProcessInfo.h"

#include <cstdlib>
#include <sys/stat.h>
#include <sys/utsname.h>

extern char** environ;

namespace Foundation {

ProcessInfo& ProcessInfo::processInfo() {
    static ProcessInfo info;
    return info;
}

std::map<std::string, std::string> ProcessInfo::environment() const {
    std::map<std::string, std::string> result;
    // The array ends with a null entry, and environ itself may be null once the environment has
    // been cleared.
    for (char** entry = environ; entry && *entry; ++entry) {
        std::string text(*entry);
        auto eq = text.find('=');
        if (eq == std::string::npos)
            continue;
        // Splits at the first "=", so "A=b=c" gives "A" the value "b=c". For a repeated name
        // emplace keeps the first entry.
        result.emplace(text.substr(0, eq), text.substr(eq + 1));
    }
    return result;
}

std::optional<std::string> ProcessInfo::environmentValue(const std::string& name) const {
    const char* value = std::getenv(name.c_str());
    if (!value)
        return std::nullopt;
    return std::string(value);
}

std::string ProcessInfo::operatingSystemVersionString() const {
    utsname name{};
    if (uname(&name) != 0)
        return "Linux";
    return std::string(name.sysname) + " " + name.release;
}

std::filesystem::path applicationDataDirectory() {
    auto& info = ProcessInfo::processInfo();
    std::filesystem::path dir;
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (auto home = info.environmentValue("VANTRA_HOME"); home && !home->empty()) {
        dir = *home;
    } else if (auto xdg = info.environmentValue("XDG_DATA_HOME"); xdg && !xdg->empty()) {
        dir = std::filesystem::path(*xdg) / "VantraAmbrel";
    } else {
        auto user = info.environmentValue("HOME").value_or("/tmp");
        dir = std::filesystem::path(user) / ".local" / "share" / "VantraAmbrel";
    }
    // Errors go to ec instead of being thrown, so the path is returned even if the folder could
    // not be made. A folder that already exists keeps its mode.
    std::error_code ec;
    if (!std::filesystem::exists(dir, ec)) {
        std::filesystem::create_directories(dir, ec);
        ::chmod(dir.c_str(), 0700);
    }
    return dir;
}

} // namespace Foundation
