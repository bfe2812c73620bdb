#pragma once
// The desktop window as the host drives it: one window with a picture drawn from ARGB pixels,
// the input events it receives, and the system clipboard. It is implemented by a separate
// shared module (the window system's libraries are large and slow to load), which the host
// opens only when it shows a window, so a headless run never maps them. The types here are plain
// so the module needs nothing of the view layer.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace UIKitDesktop {

struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The keys the host acts on; any other key is `other`.
enum class WindowKey {
    other,
    left,
    right,
    up,
    down,
    home,
    end,
    deleteForward,
    backspace,
    enter,
    tab,
    escape,
    a,
    c,
    x,
    v,
    z
};

struct WindowEvent {
    enum class Type { other, quit, mouseDown, mouseMove, mouseUp, wheel, text, key, displayChanged };
    Type type = Type::other;
    int x = 0, y = 0;                 // pointer position in window coordinates
    double wheelX = 0, wheelY = 0;    // wheel steps
    bool primaryButton = false;       // mouseDown/mouseUp: the left button
    WindowKey key = WindowKey::other; // key
    bool shift = false, control = false;
    std::string text; // text: what was typed (UTF-8)
};

class DesktopWindow {
public:
    virtual ~DesktopWindow() = default;
    // Starts the window system (displays can be asked about then). False with error() set.
    virtual bool start() = 0;
    // Opens the window, centred and resizable, with text input on. False with error() set.
    virtual bool open(const std::string& title, int width, int height, int minWidth, int minHeight) = 0;
    // Why the window system could not start or open the window.
    virtual std::string error() const = 0;
    // The usable area of a display, and the window's frame (nullopt before it is known).
    virtual std::optional<WindowRect> usableBounds(int display) const = 0;
    virtual std::optional<WindowRect> borders() const = 0;
    virtual int displayIndex() const = 0;
    virtual void setSize(int width, int height) = 0;
    virtual WindowRect size() const = 0;         // in window coordinates (events)
    virtual WindowRect drawableSize() const = 0; // in pixels (drawing)
    // Waits up to timeoutMs for an event; pollEvent only takes one already queued.
    virtual bool waitEvent(WindowEvent& event, int timeoutMs) = 0;
    virtual bool pollEvent(WindowEvent& event) = 0;
    // Shows `width`×`height` premultiplied ARGB32 pixels at `destination` (drawable pixels) on
    // the window's backdrop colour.
    virtual bool present(const std::uint8_t* pixels, int stride, int width, int height,
                         const WindowRect& destination) = 0;
    virtual std::optional<std::string> clipboardText() const = 0;
    virtual void setClipboardText(const std::string& text) = 0;
};

// The module's one entry point, looked up by this name; the version guards against a module
// built from other sources than the host.
inline constexpr int desktopWindowInterfaceVersion = 1;
inline constexpr const char* desktopWindowEntryPoint = "vantra_make_desktop_window";
using MakeDesktopWindow = DesktopWindow* (*)(int interfaceVersion);

// Loads the window module (beside the executable, else where the build put it) and makes a
// window; nullptr with `error` set when the module cannot be loaded.
std::unique_ptr<DesktopWindow> loadDesktopWindow(std::string& error);

} // namespace UIKitDesktop
