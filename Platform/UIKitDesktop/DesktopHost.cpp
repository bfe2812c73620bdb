#include "UIKitDesktop/DesktopHost.h"

#include "Foundation/RunLoop.h"
#include "OSLog/Logger.h"
#include "UIKit/Animation/UIViewAnimation.h"
#include "UIKit/Rendering/ViewRenderer.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIKeyboard.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITouch.h"
#include "UIKit/UIWindow.h"
#include "UIKitDesktop/DesktopURLOpener.h"
#include "UIKitDesktop/DesktopWindow.h"
#include "UIKitDesktop/LoopbackRedirectListener.h"

#include "Foundation/ThreadPool.h"
#include "UIKit/UIPasteboard.h"
#include "UIKitDesktop/WindowGeometry.h"

#include <algorithm>
#include <atomic>
#include <cairo.h>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace UIKitDesktop {

using namespace UIKit;

namespace {
const OSLog::Logger hostLog("UIKitDesktop", "host");
std::atomic<bool> stopRequested{false};

void requestStop(int) {
    stopRequested = true;
}

// Lays out and runs what is queued until nothing more is (bounded, so a busy app still draws).
bool settle() {
    bool worked = false;
    for (int round = 0; round < 8; ++round) {
        for (const auto& w : UIWindow::allWindows())
            w->layoutIfNeeded();
        if (Foundation::RunLoop::main().drain() == 0)
            break;
        worked = true;
    }
    return worked;
}

std::unique_ptr<LoopbackRedirectListener> startListener(const DesktopHostOptions& options) {
    auto uri = Foundation::URL::fromString(*options.redirectURI);
    auto listener =
        uri ? LoopbackRedirectListener::start(
                  *uri, [](const Foundation::URL& url) { UIApplication::shared().openUniversalLink(url); })
            : nullptr;
    if (!listener) {
        hostLog.error("Cannot listen for redirects on %{public}s", {*options.redirectURI});
        std::fprintf(stderr,
                     "Cannot listen for sign-in redirects on %s: it is not a loopback http address, or it "
                     "is taken (is the app already running?).\n",
                     options.redirectURI->c_str());
    }
    return listener;
}

// Settled: nothing queued on the main run loop, no worker busy (a request in flight, a decode), no
// animation running, twice in a row a short wait apart (an answer hands over to the main queue).
bool settleUntilIdle(double limit) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    int quietRounds = 0;
    while (std::chrono::steady_clock::now() < deadline && !stopRequested) {
        settle();
        const bool quiet = !Foundation::RunLoop::main().hasPendingWork() &&
                           Foundation::ThreadPool::shared().busyCount() == 0 &&
                           !UIViewAnimation::hasRunningAnimations();
        quietRounds = quiet ? quietRounds + 1 : 0;
        if (quietRounds >= 3)
            return true;
        Foundation::RunLoop::main().waitForWork(0.02);
    }
    return false;
}

bool writeScreenshot(const std::filesystem::path& path) {
    auto window = UIApplication::shared().keyWindow();
    if (!window)
        return false;
    ViewRenderer::Surface surface;
    UIViewAnimation::withPresentationValues(
        [&] { surface = ViewRenderer::render(*window, DesktopHost::scale); });
    return ViewRenderer::writePNG(surface.get(), path);
}

int runHeadless(const DesktopHostOptions& options) {
    if (options.screenshot) {
        if (!settleUntilIdle(DesktopHost::settleLimit)) {
            std::fprintf(stderr, "The app did not settle within %g s; no screenshot was written.\n",
                         DesktopHost::settleLimit);
            return 1;
        }
        if (!writeScreenshot(*options.screenshot)) {
            std::fprintf(stderr, "Could not write the screenshot to %s.\n", options.screenshot->c_str());
            return 1;
        }
        return 0;
    }
    while (!stopRequested) {
        settle();
        Foundation::RunLoop::main().waitForWork(0.05);
    }
    return 0;
}

std::shared_ptr<UIScrollView> scrollViewAt(UIWindow& window, CGPoint point) {
    for (auto v = window.hitTest(point, nullptr); v; v = v->superview())
        if (auto scroll = std::dynamic_pointer_cast<UIScrollView>(v); scroll && scroll->isScrollEnabled())
            return scroll;
    return nullptr;
}

// The largest scale at which the phone's screen fits the usable area of the window's display,
// less the window's frame.
double scaleForDisplay(const DesktopWindow& window, int display, CGSize points) {
    const auto usable = window.usableBounds(display);
    if (!usable)
        return 1;
    // Not known before the window maps: leave room for a title bar.
    const WindowRect frame = window.borders().value_or(WindowRect{0, 32, 0, 0});
    return WindowGeometry::fittingScale(
        {CGFloat(usable->width - frame.x - frame.width), CGFloat(usable->height - frame.y - frame.height)},
        points);
}

std::optional<UIKeyboardKey> editingKey(const WindowEvent& key) {
    switch (key.key) {
    case WindowKey::left:
        return UIKeyboardKey::leftArrow;
    case WindowKey::right:
        return UIKeyboardKey::rightArrow;
    case WindowKey::up:
        return UIKeyboardKey::upArrow;
    case WindowKey::down:
        return UIKeyboardKey::downArrow;
    case WindowKey::home:
        return UIKeyboardKey::home;
    case WindowKey::end:
        return UIKeyboardKey::end;
    case WindowKey::deleteForward:
        return UIKeyboardKey::deleteForward;
    case WindowKey::a:
        return key.control ? std::optional(UIKeyboardKey::selectAll) : std::nullopt;
    case WindowKey::c:
        return key.control ? std::optional(UIKeyboardKey::copy) : std::nullopt;
    case WindowKey::x:
        return key.control ? std::optional(UIKeyboardKey::cut) : std::nullopt;
    case WindowKey::v:
        return key.control ? std::optional(UIKeyboardKey::paste) : std::nullopt;
    default:
        return std::nullopt;
    }
}

void handleKey(const WindowEvent& key, const std::shared_ptr<UIWindow>& window) {
    auto& keyboard = UIKeyboard::shared();
    if (auto editing = editingKey(key))
        keyboard.pressKey(*editing, key.shift);
    else if (key.key == WindowKey::backspace)
        keyboard.deleteBackward();
    else if (key.key == WindowKey::enter)
        keyboard.pressReturn();
    else if (key.key == WindowKey::tab)
        keyboard.focusNextInput(key.shift);
    else if (key.key == WindowKey::z && key.control)
        UIApplication::shared().sendMotion(UIEventSubtype::motionShake);
    else if (key.key == WindowKey::escape && window)
        window->endEditing(true);
}

// The desktop's clipboard behind the general pasteboard while the window runs.
struct SystemClipboard {
    explicit SystemClipboard(DesktopWindow& window) {
        UIPasteboard::general().setStore(
            [&window] { return window.clipboardText(); },
            [&window](const std::string& text) { window.setClipboardText(text); });
    }
    ~SystemClipboard() { UIPasteboard::general().setStore(nullptr, nullptr); }
};

int runWindow(const DesktopHostOptions& options) {
    std::string error;
    auto host = loadDesktopWindow(error);
    if (!host || !host->start()) {
        if (host)
            error = host->error();
        hostLog.error("SDL could not start: %{public}s", {error});
        std::fprintf(stderr,
                     "No window can be opened here (%s). Run with --headless --screenshot out.png, "
                     "or set DISPLAY.\n",
                     error.c_str());
        return 1;
    }
    DesktopWindow& desktop = *host;
    const CGSize points = UIScreen::main().bounds().size;
    const double scale = options.scale.value_or(scaleForDisplay(desktop, 0, points));
    if (!desktop.open("Vantra", int(std::lround(points.width * scale)),
                      int(std::lround(points.height * scale)), int(points.width / 2),
                      int(points.height / 2))) {
        hostLog.error("SDL could not open a window: %{public}s", {desktop.error()});
        return 1;
    }
    int display = desktop.displayIndex();
    // The keys come from a real keyboard: no panel covers the screen.
    UIKeyboard::shared().setHardwareKeyboard(true);
    int exitStatus = 0;
    {
        SystemClipboard clipboard(desktop);
        std::shared_ptr<UITouch> touch;
        bool dirty = true, running = true;
        // Window coordinates of the picture (events), and the same in drawable pixels (drawing).
        auto pictureInWindow = [&] {
            const WindowRect size = desktop.size();
            return WindowGeometry::letterbox({CGFloat(size.width), CGFloat(size.height)}, points);
        };
        auto toPoints = [&](int x, int y) {
            return WindowGeometry::toPoints(pictureInWindow(), points, x, y);
        };
        auto insidePicture = [&](int x, int y) {
            return pictureInWindow().contains(CGPoint{CGFloat(x), CGFloat(y)});
        };
        while (running && !stopRequested) {
            WindowEvent event;
            const bool animating = UIViewAnimation::hasRunningAnimations();
            if (desktop.waitEvent(event, animating || dirty ? 1 : 16)) {
                do {
                    auto window = UIApplication::shared().keyWindow();
                    dirty = true;
                    switch (event.type) {
                    case WindowEvent::Type::quit:
                        running = false;
                        break;
                    case WindowEvent::Type::mouseDown:
                        if (window && event.primaryButton && insidePicture(event.x, event.y))
                            touch = window->touchDown(toPoints(event.x, event.y));
                        break;
                    case WindowEvent::Type::mouseMove:
                        if (window && touch)
                            window->touchMove(touch, toPoints(event.x, event.y));
                        break;
                    case WindowEvent::Type::mouseUp:
                        if (window && touch && event.primaryButton) {
                            window->touchUp(touch);
                            touch.reset();
                        }
                        break;
                    case WindowEvent::Type::wheel: {
                        auto scroll = window && insidePicture(event.x, event.y)
                                          ? scrollViewAt(*window, toPoints(event.x, event.y))
                                          : nullptr;
                        if (scroll) {
                            const CGPoint o = scroll->contentOffset(), min = scroll->minimumContentOffset(),
                                          max = scroll->maximumContentOffset();
                            scroll->setContentOffset({std::clamp(o.x - event.wheelX * 40.0, min.x, max.x),
                                                      std::clamp(o.y - event.wheelY * 40.0, min.y, max.y)});
                        }
                        break;
                    }
                    case WindowEvent::Type::text:
                        UIKeyboard::shared().type(event.text);
                        break;
                    case WindowEvent::Type::key:
                        handleKey(event, window);
                        break;
                    case WindowEvent::Type::displayChanged:
                        // Moved to another display: open at the scale that fits there (unless chosen).
                        if (!options.scale && desktop.displayIndex() != display) {
                            display = desktop.displayIndex();
                            const double fitted = scaleForDisplay(desktop, display, points);
                            desktop.setSize(int(std::lround(points.width * fitted)),
                                            int(std::lround(points.height * fitted)));
                        }
                        break;
                    case WindowEvent::Type::other:
                        dirty = false;
                        break;
                    }
                } while (desktop.pollEvent(event));
            }
            dirty = settle() || dirty || animating;
            auto window = UIApplication::shared().keyWindow();
            if (!dirty || !window)
                continue;
            const WindowRect output = desktop.drawableSize();
            const CGRect target =
                WindowGeometry::letterbox({CGFloat(output.width), CGFloat(output.height)}, points);
            const int width = int(std::lround(target.width())), height = int(std::lround(target.height()));
            if (width <= 0 || height <= 0)
                continue;
            ViewRenderer::Surface surface;
            UIViewAnimation::withPresentationValues(
                [&] { surface = ViewRenderer::render(*window, double(height) / points.height); });
            cairo_surface_flush(surface.get());
            // The rendered size can differ from the target's by a pixel of rounding.
            const int copyWidth = std::min(width, cairo_image_surface_get_width(surface.get())),
                      copyHeight = std::min(height, cairo_image_surface_get_height(surface.get()));
            if (!desktop.present(cairo_image_surface_get_data(surface.get()),
                                 cairo_image_surface_get_stride(surface.get()), copyWidth, copyHeight,
                                 {int(std::lround(target.minX())), int(std::lround(target.minY())), copyWidth,
                                  copyHeight}))
                continue;
            dirty = false;
        }
        if (options.screenshot && !writeScreenshot(*options.screenshot))
            exitStatus = 1;
    }
    UIKeyboard::shared().setHardwareKeyboard(false);
    return exitStatus;
}
} // namespace

DesktopHostOptions DesktopHostOptions::parse(int argc, const char* const* argv) {
    DesktopHostOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 < argc)
                return std::string(argv[++i]);
            return std::nullopt;
        };
        if (arg == "--headless")
            options.headless = true;
        else if (arg == "--screenshot")
            options.screenshot = value();
        else if (arg == "--universal-link")
            options.universalLink = value();
        else if (arg == "--redirect-uri")
            options.redirectURI = value();
        else if (arg == "--scale") {
            const auto text = value().value_or("");
            char* end = nullptr;
            const double scale = std::strtod(text.c_str(), &end);
            if (text.empty() || *end != '\0' || !(scale >= 0.5 && scale <= 4))
                options.error = "--scale needs a number from 0.5 to 4, not \"" + text + "\"";
            else
                options.scale = scale;
        } else
            options.remaining.push_back(arg);
    }
    return options;
}

int DesktopHost::run(const DesktopHostOptions& options, std::shared_ptr<UIApplicationDelegate> delegate) {
    if (options.error) {
        std::fprintf(stderr, "%s\n", options.error->c_str());
        return 2;
    }
    stopRequested = false;
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    UIScreen::main().setScale(scale);
    auto& application = UIApplication::shared();
    application.setURLOpener(std::make_shared<DesktopURLOpener>());
    application.setDelegate(std::move(delegate));
    // Before launching: a taken redirect address (another copy of the app) stops the start.
    std::unique_ptr<LoopbackRedirectListener> listener;
    if (options.redirectURI && !(listener = startListener(options)))
        return 1;
    if (!application.finishLaunching())
        return 1;
    if (options.universalLink) {
        if (auto url = Foundation::URL::fromString(*options.universalLink))
            application.openUniversalLink(*url);
        else
            hostLog.error("Not a URL: %{public}s", {*options.universalLink});
    }
    return options.headless ? runHeadless(options) : runWindow(options);
}

} // namespace UIKitDesktop
