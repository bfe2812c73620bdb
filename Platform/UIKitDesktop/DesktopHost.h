#pragma once
// Runs the application on the desktop: an SDL2 window (its module is loaded only for a window)
// showing the key window at the largest scale that fits the display (--scale overrides), resizable
// with the picture letterboxed, mouse presses as touches and the wheel as scrolling through the
// same mapping as the picture; a hardware
// keyboard (no on-screen panel): typed text, Tab/Shift+Tab between fields, arrows, Home/End,
// Ctrl+A/C/X/V on the system clipboard, Delete, Return; Ctrl+Z as a shake, Escape ends editing.
// It redraws only when something changed or an animation runs. With --headless there is no
// window (and no display is needed, the simulated keyboard stays, scale 2): the main run loop runs
// until the process is asked to stop, or a --screenshot is written once the app has settled (idle
// run loop, no work in flight; at most 10 s, else a failure). A --redirect-uri starts the loopback
// listener whose redirects, like a --universal-link given on the command line, reach the
// application delegate's continue-user-activity path; an address already taken fails the start.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UIKit {
class UIApplicationDelegate;
}

namespace UIKitDesktop {

struct DesktopHostOptions {
    bool headless = false;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::string> universalLink;
    std::optional<std::string> redirectURI;
    std::optional<double> scale; // window pixels per point, from --scale
    // A malformed argument (the run stops with it).
    std::optional<std::string> error;
    // Arguments the host does not know, for the application.
    std::vector<std::string> remaining;

    static DesktopHostOptions parse(int argc, const char* const* argv);
};

class DesktopHost {
public:
    // Headless pictures (and the goldens) are drawn at this scale.
    static constexpr double scale = 2;
    // How long a headless --screenshot waits for the app to settle.
    static constexpr double settleLimit = 10;
    // Returns the process exit status.
    static int run(const DesktopHostOptions& options, std::shared_ptr<UIKit::UIApplicationDelegate> delegate);
};

} // namespace UIKitDesktop
