#pragma once
// Runs the application on the desktop: an SDL2 window showing the key window at scale 2, mouse
// presses as touches, the wheel as scrolling, key presses as text for the first responder, Ctrl+Z
// as a shake; it redraws only when something changed or an animation runs. With --headless there
// is no window (and no display is needed): the main run loop runs until the process is asked to
// stop, or until a --screenshot has been written. A --redirect-uri starts the loopback listener
// whose redirects, like a --universal-link given on the command line, reach the application
// delegate's continue-user-activity path.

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
    // Arguments the host does not know, for the application.
    std::vector<std::string> remaining;

    static DesktopHostOptions parse(int argc, const char* const* argv);
};

class DesktopHost {
public:
    static constexpr double scale = 2;
    // Returns the process exit status.
    static int run(const DesktopHostOptions& options, std::shared_ptr<UIKit::UIApplicationDelegate> delegate);
};

} // namespace UIKitDesktop
