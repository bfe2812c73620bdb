/*
 * Finds the window module on disk, loads it and asks its entry point for a window. Candidates are
 * tried in order, and only a path that is not a regular file moves on to the next: the first file
 * present decides the outcome, good or bad.
 */
#include "UIKitDesktop/DesktopWindow.h"

#include <dlfcn.h>
#include <filesystem>
#include <system_error>
#include <vector>

namespace UIKitDesktop {

namespace {
constexpr const char* moduleName = "UIKitDesktopSDL.so";

// Beside the program first (an installed app), then where this build put the module.
std::vector<std::filesystem::path> moduleCandidates() {
    std::vector<std::filesystem::path> candidates;
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        candidates.push_back(program.parent_path() / moduleName);
#ifdef VANTRA_DESKTOP_WINDOW_MODULE
    candidates.emplace_back(VANTRA_DESKTOP_WINDOW_MODULE);
#endif
    return candidates;
}
} // namespace

std::unique_ptr<DesktopWindow> loadDesktopWindow(std::string& error) {
    // Preset for the case where no candidate exists. It is not cleared on success, so callers must
    // judge by the returned pointer.
    error = "the window module " + std::string(moduleName) + " was not found";
    for (const auto& path : moduleCandidates()) {
        std::error_code missing;
        if (!std::filesystem::is_regular_file(path, missing))
            continue;
        // Kept loaded for the rest of the process: the window's code lives in it.
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* reason = ::dlerror();
            error = reason ? reason : "the window module could not be loaded";
            return nullptr;
        }
        auto make = reinterpret_cast<MakeDesktopWindow>(::dlsym(module, desktopWindowEntryPoint));
        // The module receives the host's interface version and may answer null; that and a missing
        // symbol end in the same error.
        DesktopWindow* window = make ? make(desktopWindowInterfaceVersion) : nullptr;
        if (!window) {
            error = path.string() + " is not a window module of this program";
            return nullptr;
        }
        return std::unique_ptr<DesktopWindow>(window);
    }
    return nullptr;
}

} // namespace UIKitDesktop
