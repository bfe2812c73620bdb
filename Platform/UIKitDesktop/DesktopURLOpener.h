#pragma once
// Opens web links in the desktop's browser: only http and https URLs, handed to xdg-open as one
// argument of a spawned process (no shell, so nothing in the URL is interpreted).

#include "UIKit/URLOpener.h"

#include <string>

namespace UIKitDesktop {

class DesktopURLOpener : public UIKit::URLOpener {
public:
    // `program` is looked up on PATH; tests point it at a recorder.
    explicit DesktopURLOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    bool open(const Foundation::URL& url) override;

    // Whether a URL may leave the app for the browser.
    static bool isOpenable(const Foundation::URL& url);

private:
    std::string program_;
};

} // namespace UIKitDesktop
