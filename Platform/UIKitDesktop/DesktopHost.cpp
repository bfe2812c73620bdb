#include "UIKitDesktop/DesktopHost.h"

#include "Foundation/RunLoop.h"
#include "OSLog/Logger.h"
#include "UIKit/Animation/UIViewAnimation.h"
#include "UIKit/Layout/LayoutBranch.h"
#include "UIKit/Rendering/PNGWriter.h"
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

#include "Foundation/Concurrency/ThreadPool.h"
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
#include <optional>
#include <string>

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

// Whether a window's layout pass would do anything.
bool layoutDue() {
    for (const auto& w : UIWindow::allWindows())
        if (w->needsLayout() || LayoutBranch::isMarked(*w))
            return true;
    return false;
}

// The key window's picture as a PNG file, animations where they are now (empty: no key window).
std::string drawScreenshot() {
    auto window = UIApplication::shared().keyWindow();
    if (!window)
        return {};
    ViewRenderer::Surface surface;
    UIViewAnimation::withPresentationValues(
        [&] { surface = ViewRenderer::render(*window, DesktopHost::scale); });
    return ViewRenderer::encodePNG(surface.get());
}

// The settled app's picture, or nothing when it does not settle within `limit` seconds.
// Settled: nothing queued on the main run loop, no worker busy (a request in flight, a decode), no
// animation running, twice in a row a short wait apart (an answer hands over to the main queue).
// The picture is drawn within that wait, after the first quiet look, and kept when nothing ran
// and no layout was due by the second; otherwise it is drawn again after the second.
std::optional<std::string> settledScreenshot(double limit) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(limit);
    int quietRounds = 0;
    std::optional<std::string> drawnInWait;
    while (Clock::now() < deadline && !stopRequested) {
        const bool unchanged = drawnInWait && !layoutDue();
        const bool ran = settle();
        const bool quiet = !Foundation::RunLoop::main().hasPendingWork() &&
                           Foundation::ThreadPool::shared().busyCount() == 0 &&
                           !UIViewAnimation::hasRunningAnimations();
        quietRounds = quiet ? quietRounds + 1 : 0;
        if (quietRounds >= 2)
            return unchanged && !ran ? std::move(*drawnInWait) : drawScreenshot();
        const auto looked = Clock::now();
        drawnInWait = quiet ? std::optional(drawScreenshot()) : std::nullopt;
        const std::chrono::duration<double> drawing = Clock::now() - looked;
        Foundation::RunLoop::main().waitForWork(std::max(0.0, 0.02 - drawing.count()));
    }
    return std::nullopt;
}

int runHeadless(const DesktopHostOptions& options) {
    if (options.screenshot) {
        const auto picture = settledScreenshot(DesktopHost::settleLimit);
        if (!picture) {
            std::fprintf(stderr, "The app did not settle within %g s; no screenshot was written.\n",
                         DesktopHost::settleLimit);
            return 1;
        }
        if (!PNGWriter::write(*picture, *options.screenshot)) {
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

// One open window: its events become touches, keys and scrolls on the key window, which is drawn
// into it, letterboxed, whenever something changed.
class WindowLoop {
public:
    WindowLoop(DesktopWindow& desktop, const DesktopHostOptions& options, CGSize points)
        : desktop_(desktop), options_(options), points_(points), display_(desktop.displayIndex()) {}

    // Until the window is closed or a stop signal arrives.
    void run() {
        while (running_ && !stopRequested) {
            WindowEvent event;
            const bool animating = UIViewAnimation::hasRunningAnimations();
            if (desktop_.waitEvent(event, animating || dirty_ ? 1 : 16)) {
                do
                    handle(event);
                while (desktop_.pollEvent(event));
            }
            dirty_ = settle() || dirty_ || animating;
            if (auto window = UIApplication::shared().keyWindow(); dirty_ && window && draw(*window))
                dirty_ = false;
        }
    }

private:
    // Window coordinates of the picture (events).
    CGRect pictureInWindow() const {
        const WindowRect size = desktop_.size();
        return WindowGeometry::letterbox({CGFloat(size.width), CGFloat(size.height)}, points_);
    }
    CGPoint toPoints(const WindowEvent& event) const {
        return WindowGeometry::toPoints(pictureInWindow(), points_, event.x, event.y);
    }
    bool insidePicture(const WindowEvent& event) const {
        return pictureInWindow().contains(CGPoint{CGFloat(event.x), CGFloat(event.y)});
    }

    void handle(const WindowEvent& event) {
        auto window = UIApplication::shared().keyWindow();
        dirty_ = true;
        switch (event.type) {
        case WindowEvent::Type::quit:
            running_ = false;
            break;
        case WindowEvent::Type::mouseDown:
            if (window && event.primaryButton && insidePicture(event))
                touch_ = window->touchDown(toPoints(event));
            break;
        case WindowEvent::Type::mouseMove:
            if (window && touch_)
                window->touchMove(touch_, toPoints(event));
            break;
        case WindowEvent::Type::mouseUp:
            if (window && touch_ && event.primaryButton) {
                window->touchUp(touch_);
                touch_.reset();
            }
            break;
        case WindowEvent::Type::wheel:
            if (window && insidePicture(event))
                scrollWheel(*window, event);
            break;
        case WindowEvent::Type::text:
            UIKeyboard::shared().type(event.text);
            break;
        case WindowEvent::Type::key:
            handleKey(event, window);
            break;
        case WindowEvent::Type::displayChanged:
            followDisplay();
            break;
        case WindowEvent::Type::other:
            dirty_ = false;
            break;
        }
    }

    // The wheel moves the scroll view under the pointer, within its content.
    void scrollWheel(UIWindow& window, const WindowEvent& event) {
        auto scroll = scrollViewAt(window, toPoints(event));
        if (!scroll)
            return;
        const CGPoint o = scroll->contentOffset(), min = scroll->minimumContentOffset(),
                      max = scroll->maximumContentOffset();
        scroll->setContentOffset({std::clamp(o.x - event.wheelX * 40.0, min.x, max.x),
                                  std::clamp(o.y - event.wheelY * 40.0, min.y, max.y)});
    }

    // Moved to another display: the window takes the scale that fits there (unless one was chosen).
    void followDisplay() {
        if (options_.scale || desktop_.displayIndex() == display_)
            return;
        display_ = desktop_.displayIndex();
        const double fitted = scaleForDisplay(desktop_, display_, points_);
        desktop_.setSize(int(std::lround(points_.width * fitted)), int(std::lround(points_.height * fitted)));
    }

    // Renders the window at the drawable's pixel size; false when nothing could be shown.
    bool draw(UIWindow& window) {
        const WindowRect output = desktop_.drawableSize();
        const CGRect target =
            WindowGeometry::letterbox({CGFloat(output.width), CGFloat(output.height)}, points_);
        const int width = int(std::lround(target.width())), height = int(std::lround(target.height()));
        if (width <= 0 || height <= 0)
            return false;
        ViewRenderer::Surface surface;
        UIViewAnimation::withPresentationValues(
            [&] { surface = ViewRenderer::render(window, double(height) / points_.height); });
        cairo_surface_flush(surface.get());
        // The rendered size can differ from the target's by a pixel of rounding.
        const int copyWidth = std::min(width, cairo_image_surface_get_width(surface.get())),
                  copyHeight = std::min(height, cairo_image_surface_get_height(surface.get()));
        return desktop_.present(
            cairo_image_surface_get_data(surface.get()), cairo_image_surface_get_stride(surface.get()),
            copyWidth, copyHeight,
            {int(std::lround(target.minX())), int(std::lround(target.minY())), copyWidth, copyHeight});
    }

    DesktopWindow& desktop_;
    const DesktopHostOptions& options_;
    const CGSize points_;
    int display_;
    std::shared_ptr<UITouch> touch_;
    bool dirty_ = true, running_ = true;
};

// SDL loaded and a window of the phone's size opened at the scale that fits the display; null
// (the reason logged and printed) when there is no display.
std::unique_ptr<DesktopWindow> openWindow(const DesktopHostOptions& options, CGSize points) {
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
        return nullptr;
    }
    const double scale = options.scale.value_or(scaleForDisplay(*host, 0, points));
    if (!host->open("Vantra", int(std::lround(points.width * scale)), int(std::lround(points.height * scale)),
                    int(points.width / 2), int(points.height / 2))) {
        hostLog.error("SDL could not open a window: %{public}s", {host->error()});
        return nullptr;
    }
    return host;
}

int runWindow(const DesktopHostOptions& options) {
    const CGSize points = UIScreen::main().bounds().size;
    auto desktop = openWindow(options, points);
    if (!desktop)
        return 1;
    // The keys come from a real keyboard: no panel covers the screen.
    UIKeyboard::shared().setHardwareKeyboard(true);
    int exitStatus = 0;
    {
        SystemClipboard clipboard(*desktop);
        WindowLoop(*desktop, options, points).run();
        if (options.screenshot && !PNGWriter::write(drawScreenshot(), *options.screenshot))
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
