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
#include "UIKitDesktop/LoopbackRedirectListener.h"

#include "Foundation/ThreadPool.h"
#include "UIKit/UIPasteboard.h"
#include "UIKitDesktop/WindowGeometry.h"

#include <SDL.h>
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
double scaleForDisplay(int display, CGSize points, SDL_Window* window) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0)
        return 1;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!window || SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0)
        top = 32; // not known before the window maps: leave room for a title bar
    return WindowGeometry::fittingScale({CGFloat(usable.w - left - right), CGFloat(usable.h - top - bottom)},
                                        points);
}

std::optional<UIKeyboardKey> editingKey(const SDL_Keysym& key) {
    const bool control = key.mod & KMOD_CTRL;
    switch (key.sym) {
    case SDLK_LEFT:
        return UIKeyboardKey::leftArrow;
    case SDLK_RIGHT:
        return UIKeyboardKey::rightArrow;
    case SDLK_UP:
        return UIKeyboardKey::upArrow;
    case SDLK_DOWN:
        return UIKeyboardKey::downArrow;
    case SDLK_HOME:
        return UIKeyboardKey::home;
    case SDLK_END:
        return UIKeyboardKey::end;
    case SDLK_DELETE:
        return UIKeyboardKey::deleteForward;
    case SDLK_a:
        return control ? std::optional(UIKeyboardKey::selectAll) : std::nullopt;
    case SDLK_c:
        return control ? std::optional(UIKeyboardKey::copy) : std::nullopt;
    case SDLK_x:
        return control ? std::optional(UIKeyboardKey::cut) : std::nullopt;
    case SDLK_v:
        return control ? std::optional(UIKeyboardKey::paste) : std::nullopt;
    default:
        return std::nullopt;
    }
}

void handleKey(const SDL_Keysym& key, const std::shared_ptr<UIWindow>& window) {
    auto& keyboard = UIKeyboard::shared();
    const bool shift = key.mod & KMOD_SHIFT;
    if (auto editing = editingKey(key))
        keyboard.pressKey(*editing, shift);
    else if (key.sym == SDLK_BACKSPACE)
        keyboard.deleteBackward();
    else if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER)
        keyboard.pressReturn();
    else if (key.sym == SDLK_TAB)
        keyboard.focusNextInput(shift);
    else if (key.sym == SDLK_z && (key.mod & KMOD_CTRL))
        UIApplication::shared().sendMotion(UIEventSubtype::motionShake);
    else if (key.sym == SDLK_ESCAPE && window)
        window->endEditing(true);
}

// The desktop's clipboard behind the general pasteboard while the window runs.
struct SystemClipboard {
    SystemClipboard() {
        UIPasteboard::general().setStore(
            []() -> std::optional<std::string> {
                if (!SDL_HasClipboardText())
                    return std::nullopt;
                char* text = SDL_GetClipboardText();
                std::optional<std::string> value = text ? std::optional<std::string>(text) : std::nullopt;
                SDL_free(text);
                return value;
            },
            [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
    }
    ~SystemClipboard() { UIPasteboard::general().setStore(nullptr, nullptr); }
};

// The texture the picture is drawn into, sized to the picture's rectangle in drawable pixels.
struct Canvas {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    ~Canvas() {
        if (texture)
            SDL_DestroyTexture(texture);
    }
    bool fit(int w, int h) {
        if (texture && w == width && h == height)
            return true;
        if (texture)
            SDL_DestroyTexture(texture);
        width = std::max(w, 1);
        height = std::max(h, 1);
        texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        return texture != nullptr;
    }
};

// One window's loop: events become touches, scrolls and keys for the key window, and the
// picture is drawn again when something changed or is animating.
struct WindowLoop {
    const DesktopHostOptions& options;
    const CGSize points;
    SDL_Window* const sdlWindow;
    SDL_Renderer* const renderer;
    Canvas canvas{renderer};
    int display = SDL_GetWindowDisplayIndex(sdlWindow);
    std::shared_ptr<UITouch> touch{};
    bool running = true;

    void run() {
        bool dirty = true;
        while (running && !stopRequested) {
            SDL_Event event;
            const bool animating = UIViewAnimation::hasRunningAnimations();
            if (SDL_WaitEventTimeout(&event, animating || dirty ? 1 : 16)) {
                do
                    dirty = handle(event);
                while (SDL_PollEvent(&event));
            }
            dirty = settle() || dirty || animating;
            auto window = UIApplication::shared().keyWindow();
            if (dirty && window)
                dirty = !draw(*window);
        }
    }

    // Window coordinates of the picture (events), and the same in drawable pixels (drawing).
    CGRect pictureInWindow() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(sdlWindow, &w, &h);
        return WindowGeometry::letterbox({CGFloat(w), CGFloat(h)}, points);
    }
    CGPoint toPoints(int x, int y) const { return WindowGeometry::toPoints(pictureInWindow(), points, x, y); }
    bool insidePicture(int x, int y) const {
        return pictureInWindow().contains(CGPoint{CGFloat(x), CGFloat(y)});
    }

    // False for events that change nothing on screen.
    bool handle(const SDL_Event& event) {
        auto window = UIApplication::shared().keyWindow();
        switch (event.type) {
        case SDL_QUIT:
            running = false;
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (window && event.button.button == SDL_BUTTON_LEFT &&
                insidePicture(event.button.x, event.button.y))
                touch = window->touchDown(toPoints(event.button.x, event.button.y));
            return true;
        case SDL_MOUSEMOTION:
            if (window && touch)
                window->touchMove(touch, toPoints(event.motion.x, event.motion.y));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (window && touch && event.button.button == SDL_BUTTON_LEFT) {
                window->touchUp(touch);
                touch.reset();
            }
            return true;
        case SDL_MOUSEWHEEL:
            if (window)
                scroll(*window, event.wheel);
            return true;
        case SDL_TEXTINPUT:
            UIKeyboard::shared().type(event.text.text);
            return true;
        case SDL_KEYDOWN:
            handleKey(event.key.keysym, window);
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
                displayChanged();
            return true;
        default:
            return false;
        }
    }

    // The wheel scrolls the scroll view under the mouse, 40 points a notch.
    void scroll(UIWindow& window, const SDL_MouseWheelEvent& wheel) {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        auto scroll = insidePicture(x, y) ? scrollViewAt(window, toPoints(x, y)) : nullptr;
        if (!scroll)
            return;
        const CGPoint o = scroll->contentOffset(), min = scroll->minimumContentOffset(),
                      max = scroll->maximumContentOffset();
        scroll->setContentOffset(
            {std::clamp(o.x - wheel.x * 40.0, min.x, max.x), std::clamp(o.y - wheel.y * 40.0, min.y, max.y)});
    }

    // Moved to another display: open at the scale that fits there (unless one was chosen).
    void displayChanged() {
        if (options.scale || SDL_GetWindowDisplayIndex(sdlWindow) == display)
            return;
        display = SDL_GetWindowDisplayIndex(sdlWindow);
        const double fitted = scaleForDisplay(display, points, sdlWindow);
        SDL_SetWindowSize(sdlWindow, int(std::lround(points.width * fitted)),
                          int(std::lround(points.height * fitted)));
    }

    // Renders the window into the letterboxed picture; false when there is nowhere to draw.
    bool draw(UIWindow& window) {
        int outputWidth = 0, outputHeight = 0;
        SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
        const CGRect target =
            WindowGeometry::letterbox({CGFloat(outputWidth), CGFloat(outputHeight)}, points);
        const int width = int(std::lround(target.width())), height = int(std::lround(target.height()));
        if (width <= 0 || height <= 0 || !canvas.fit(width, height))
            return false;
        ViewRenderer::Surface surface;
        UIViewAnimation::withPresentationValues(
            [&] { surface = ViewRenderer::render(window, double(height) / points.height); });
        cairo_surface_flush(surface.get());
        // The rendered size can differ from the texture's by a pixel of rounding.
        const int copyWidth = std::min(width, cairo_image_surface_get_width(surface.get())),
                  copyHeight = std::min(height, cairo_image_surface_get_height(surface.get()));
        const SDL_Rect source{0, 0, copyWidth, copyHeight};
        SDL_UpdateTexture(canvas.texture, &source, cairo_image_surface_get_data(surface.get()),
                          cairo_image_surface_get_stride(surface.get()));
        const SDL_Rect destination{int(std::lround(target.minX())), int(std::lround(target.minY())),
                                   copyWidth, copyHeight};
        SDL_SetRenderDrawColor(renderer, 0x20, 0x22, 0x26, 0xff);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, canvas.texture, &source, &destination);
        SDL_RenderPresent(renderer);
        return true;
    }
};

int runWindow(const DesktopHostOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        hostLog.error("SDL could not start: %{public}s", {std::string(SDL_GetError())});
        std::fprintf(stderr,
                     "No window can be opened here (%s). Run with --headless --screenshot out.png, "
                     "or set DISPLAY.\n",
                     SDL_GetError());
        return 1;
    }
    const CGSize points = UIScreen::main().bounds().size;
    const double scale = options.scale.value_or(scaleForDisplay(0, points, nullptr));
    SDL_Window* sdlWindow = SDL_CreateWindow(
        "Vantra", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(std::lround(points.width * scale)),
        int(std::lround(points.height * scale)), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = sdlWindow ? SDL_CreateRenderer(sdlWindow, -1, 0) : nullptr;
    if (!renderer) {
        hostLog.error("SDL could not open a window: %{public}s", {std::string(SDL_GetError())});
        if (sdlWindow)
            SDL_DestroyWindow(sdlWindow);
        SDL_Quit();
        return 1;
    }
    SDL_SetWindowMinimumSize(sdlWindow, int(points.width / 2), int(points.height / 2));
    // The keys come from a real keyboard: no panel covers the screen.
    UIKeyboard::shared().setHardwareKeyboard(true);
    SystemClipboard clipboard;
    SDL_StartTextInput();
    int exitStatus = 0;
    {
        WindowLoop loop{options, points, sdlWindow, renderer};
        loop.run();
        if (options.screenshot && !writeScreenshot(*options.screenshot))
            exitStatus = 1;
    }
    SDL_StopTextInput();
    UIKeyboard::shared().setHardwareKeyboard(false);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(sdlWindow);
    SDL_Quit();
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
