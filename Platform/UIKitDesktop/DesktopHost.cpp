#include "UIKitDesktop/DesktopHost.h"

#include "Foundation/RunLoop.h"
#include "OSLog/Logger.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIKeyboard.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITouch.h"
#include "UIKit/UIViewAnimation.h"
#include "UIKit/UIWindow.h"
#include "UIKit/ViewRenderer.h"
#include "UIKitDesktop/DesktopURLOpener.h"
#include "UIKitDesktop/LoopbackRedirectListener.h"

#include <SDL.h>
#include <atomic>
#include <cairo.h>
#include <csignal>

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
    if (!options.redirectURI)
        return nullptr;
    auto uri = Foundation::URL::fromString(*options.redirectURI);
    auto listener =
        uri ? LoopbackRedirectListener::start(
                  *uri, [](const Foundation::URL& url) { UIApplication::shared().openUniversalLink(url); })
            : nullptr;
    if (!listener)
        hostLog.error("Cannot listen for redirects on %{public}s", {*options.redirectURI});
    return listener;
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
        settle();
        return writeScreenshot(*options.screenshot) ? 0 : 1;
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

int runWindow(const DesktopHostOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        hostLog.error("SDL could not start: %{public}s", {std::string(SDL_GetError())});
        return 1;
    }
    const CGRect screen = UIScreen::main().bounds();
    const int width = int(screen.width() * DesktopHost::scale),
              height = int(screen.height() * DesktopHost::scale);
    SDL_Window* sdlWindow =
        SDL_CreateWindow("Vantra", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    SDL_Renderer* renderer = sdlWindow ? SDL_CreateRenderer(sdlWindow, -1, 0) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                        SDL_TEXTUREACCESS_STREAMING, width, height)
                                    : nullptr;
    if (!texture) {
        hostLog.error("SDL could not open a window: %{public}s", {std::string(SDL_GetError())});
        SDL_Quit();
        return 1;
    }
    SDL_StartTextInput();
    std::shared_ptr<UITouch> touch;
    bool dirty = true, running = true;
    auto toPoints = [](int x, int y) { return CGPoint{x / DesktopHost::scale, y / DesktopHost::scale}; };
    while (running && !stopRequested) {
        SDL_Event event;
        const bool animating = UIViewAnimation::hasRunningAnimations();
        if (SDL_WaitEventTimeout(&event, animating || dirty ? 1 : 16)) {
            do {
                auto window = UIApplication::shared().keyWindow();
                dirty = true;
                switch (event.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (window && event.button.button == SDL_BUTTON_LEFT)
                        touch = window->touchDown(toPoints(event.button.x, event.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    if (window && touch)
                        window->touchMove(touch, toPoints(event.motion.x, event.motion.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (window && touch && event.button.button == SDL_BUTTON_LEFT) {
                        window->touchUp(touch);
                        touch.reset();
                    }
                    break;
                case SDL_MOUSEWHEEL: {
                    int x = 0, y = 0;
                    SDL_GetMouseState(&x, &y);
                    if (auto scroll = window ? scrollViewAt(*window, toPoints(x, y)) : nullptr) {
                        const CGPoint o = scroll->contentOffset(), min = scroll->minimumContentOffset(),
                                      max = scroll->maximumContentOffset();
                        scroll->setContentOffset({std::clamp(o.x - event.wheel.x * 40.0, min.x, max.x),
                                                  std::clamp(o.y - event.wheel.y * 40.0, min.y, max.y)});
                    }
                    break;
                }
                case SDL_TEXTINPUT:
                    UIKeyboard::shared().type(event.text.text);
                    break;
                case SDL_KEYDOWN:
                    if (event.key.keysym.sym == SDLK_BACKSPACE)
                        UIKeyboard::shared().deleteBackward();
                    else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
                        UIKeyboard::shared().pressReturn();
                    else if (event.key.keysym.sym == SDLK_z && (event.key.keysym.mod & KMOD_CTRL))
                        UIApplication::shared().sendMotion(UIEventSubtype::motionShake);
                    else if (event.key.keysym.sym == SDLK_ESCAPE && window)
                        window->endEditing(true);
                    break;
                case SDL_WINDOWEVENT:
                    break;
                default:
                    dirty = false;
                    break;
                }
            } while (SDL_PollEvent(&event));
        }
        dirty = settle() || dirty || animating;
        auto window = UIApplication::shared().keyWindow();
        if (!dirty || !window)
            continue;
        ViewRenderer::Surface surface;
        UIViewAnimation::withPresentationValues(
            [&] { surface = ViewRenderer::render(*window, DesktopHost::scale); });
        cairo_surface_flush(surface.get());
        SDL_UpdateTexture(texture, nullptr, cairo_image_surface_get_data(surface.get()),
                          cairo_image_surface_get_stride(surface.get()));
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        dirty = false;
    }
    if (options.screenshot)
        writeScreenshot(*options.screenshot);
    SDL_StopTextInput();
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(sdlWindow);
    SDL_Quit();
    return 0;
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
        else
            options.remaining.push_back(arg);
    }
    return options;
}

int DesktopHost::run(const DesktopHostOptions& options, std::shared_ptr<UIApplicationDelegate> delegate) {
    stopRequested = false;
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    UIScreen::main().setScale(scale);
    auto& application = UIApplication::shared();
    application.setURLOpener(std::make_shared<DesktopURLOpener>());
    application.setDelegate(std::move(delegate));
    if (!application.finishLaunching())
        return 1;
    auto listener = startListener(options);
    if (options.universalLink) {
        if (auto url = Foundation::URL::fromString(*options.universalLink))
            application.openUniversalLink(*url);
        else
            hostLog.error("Not a URL: %{public}s", {*options.universalLink});
    }
    return options.headless ? runHeadless(options) : runWindow(options);
}

} // namespace UIKitDesktop
