// The desktop window on SDL2 (see UIKitDesktop/DesktopWindow.h).

#include "UIKitDesktop/DesktopWindow.h"

#include <SDL.h>
#include <algorithm>

namespace {

using namespace UIKitDesktop;

// Goes by the key's symbol under the current layout, not its position on the keyboard, so the
// letter shortcuts follow the user's layout. A key not listed becomes `other` and is still
// delivered as a key event.
WindowKey keyOf(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_LEFT:
        return WindowKey::left;
    case SDLK_RIGHT:
        return WindowKey::right;
    case SDLK_UP:
        return WindowKey::up;
    case SDLK_DOWN:
        return WindowKey::down;
    case SDLK_HOME:
        return WindowKey::home;
    case SDLK_END:
        return WindowKey::end;
    case SDLK_DELETE:
        return WindowKey::deleteForward;
    case SDLK_BACKSPACE:
        return WindowKey::backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return WindowKey::enter;
    case SDLK_TAB:
        return WindowKey::tab;
    case SDLK_ESCAPE:
        return WindowKey::escape;
    case SDLK_a:
        return WindowKey::a;
    case SDLK_c:
        return WindowKey::c;
    case SDLK_x:
        return WindowKey::x;
    case SDLK_v:
        return WindowKey::v;
    case SDLK_z:
        return WindowKey::z;
    default:
        return WindowKey::other;
    }
}

// Builds the toolkit's event from SDL's. An event with no case here, or a window event other than
// a display change, comes back with the type a new WindowEvent starts with, so waitEvent and
// pollEvent still return true for it and the caller has to let it pass.
WindowEvent translate(const SDL_Event& e) {
    WindowEvent event;
    switch (e.type) {
    case SDL_QUIT:
        event.type = WindowEvent::Type::quit;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        event.type =
            e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Type::mouseDown : WindowEvent::Type::mouseUp;
        event.x = e.button.x;
        event.y = e.button.y;
        event.primaryButton = e.button.button == SDL_BUTTON_LEFT;
        break;
    case SDL_MOUSEMOTION:
        event.type = WindowEvent::Type::mouseMove;
        event.x = e.motion.x;
        event.y = e.motion.y;
        break;
    case SDL_MOUSEWHEEL:
        event.type = WindowEvent::Type::wheel;
        // The wheel fields read here are scroll amounts, so the pointer's position in the window
        // is asked for separately.
        SDL_GetMouseState(&event.x, &event.y);
        event.wheelX = e.wheel.x;
        event.wheelY = e.wheel.y;
        break;
    case SDL_TEXTINPUT:
        event.type = WindowEvent::Type::text;
        // Copies the text out of the SDL event, which lives only as long as the caller's local
        // variable.
        event.text = e.text.text;
        break;
    case SDL_KEYDOWN:
        event.type = WindowEvent::Type::key;
        event.key = keyOf(e.key.keysym.sym);
        // The mask covers the left and the right key alike.
        event.shift = e.key.keysym.mod & KMOD_SHIFT;
        event.control = e.key.keysym.mod & KMOD_CTRL;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
            event.type = WindowEvent::Type::displayChanged;
        break;
    default:
        break;
    }
    return event;
}

class SDLDesktopWindow final : public DesktopWindow {
public:
    // Tears down in reverse order of creation: the texture belongs to the renderer and the
    // renderer to the window, and SDL_Quit comes last because the other calls need SDL running.
    // Each step checks its handle, so an object whose start or open failed halfway is cleaned up
    // too.
    ~SDLDesktopWindow() override {
        if (texture_)
            SDL_DestroyTexture(texture_);
        if (renderer_)
            SDL_DestroyRenderer(renderer_);
        if (window_) {
            SDL_StopTextInput();
            SDL_DestroyWindow(window_);
        }
        if (started_)
            SDL_Quit();
    }

    // May be called again: once SDL is up, later calls return true without a second SDL_Init. This
    // lets a caller ask for usableBounds before it opens the window.
    bool start() override {
        if (!started_ && SDL_Init(SDL_INIT_VIDEO) != 0)
            return fail();
        started_ = true;
        return true;
    }
    bool open(const std::string& title, int width, int height, int minWidth, int minHeight) override {
        if (!start())
            return false;
        // Width and height are in window units. With high DPI allowed the drawable can have more
        // pixels than that, which is why size and drawableSize are separate.
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        renderer_ = window_ ? SDL_CreateRenderer(window_, -1, 0) : nullptr;
        // Covers both failures, as renderer_ is also null when there is no window. A window
        // without a renderer is left for the destructor.
        if (!renderer_)
            return fail();
        SDL_SetWindowMinimumSize(window_, minWidth, minHeight);
        // Typed characters arrive as SDL_TEXTINPUT events only while text input is on; key events
        // alone carry no text.
        SDL_StartTextInput();
        return true;
    }
    std::string error() const override { return error_; }

    std::optional<WindowRect> usableBounds(int display) const override {
        SDL_Rect usable{};
        // The display query needs the video subsystem, so before start there is no answer.
        if (!started_ || SDL_GetDisplayUsableBounds(display, &usable) != 0)
            return std::nullopt;
        return WindowRect{usable.x, usable.y, usable.w, usable.h};
    }
    std::optional<WindowRect> borders() const override {
        int top = 0, left = 0, bottom = 0, right = 0;
        if (!window_ || SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0)
            return std::nullopt;
        // x, y: left and top; width, height: right and bottom.
        return WindowRect{left, top, right, bottom};
    }
    int displayIndex() const override { return window_ ? SDL_GetWindowDisplayIndex(window_) : 0; }
    void setSize(int width, int height) override { SDL_SetWindowSize(window_, width, height); }
    WindowRect size() const override {
        WindowRect r;
        SDL_GetWindowSize(window_, &r.width, &r.height);
        return r;
    }
    WindowRect drawableSize() const override {
        WindowRect r;
        // Measured in pixels, the unit the renderer draws in, unlike size.
        SDL_GetRendererOutputSize(renderer_, &r.width, &r.height);
        return r;
    }

    // Waits up to timeoutMs and returns false when nothing came, leaving `event` as it was.
    bool waitEvent(WindowEvent& event, int timeoutMs) override {
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, timeoutMs))
            return false;
        event = translate(e);
        return true;
    }
    bool pollEvent(WindowEvent& event) override {
        SDL_Event e;
        if (!SDL_PollEvent(&e))
            return false;
        event = translate(e);
        return true;
    }

    // Uploads the pixels to the texture and draws them scaled into `destination`, which is in the
    // renderer's output pixels. `stride` is the length of a row in bytes and may exceed width * 4.
    bool present(const std::uint8_t* pixels, int stride, int width, int height,
                 const WindowRect& destination) override {
        if (!fit(width, height))
            return false;
        const SDL_Rect source{0, 0, width, height};
        const SDL_Rect target{destination.x, destination.y, destination.width, destination.height};
        SDL_UpdateTexture(texture_, &source, pixels, stride);
        // Clearing first paints the bars around the picture; without it they could show remains of
        // earlier frames.
        SDL_SetRenderDrawColor(renderer_, 0x20, 0x22, 0x26, 0xff);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, &source, &target);
        SDL_RenderPresent(renderer_);
        return true;
    }

    std::optional<std::string> clipboardText() const override {
        if (!SDL_HasClipboardText())
            return std::nullopt;
        // SDL allocates this string, so it is copied into `value` before being released with
        // SDL_free.
        char* text = SDL_GetClipboardText();
        std::optional<std::string> value = text ? std::optional<std::string>(text) : std::nullopt;
        SDL_free(text);
        return value;
    }
    void setClipboardText(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }

private:
    // Copies SDL's message at once, since a later SDL call may replace it. Returns false so that
    // callers can return its result directly.
    bool fail() {
        error_ = SDL_GetError();
        return false;
    }
    // The streaming texture the picture goes through, kept while its size stays.
    bool fit(int width, int height) {
        // SDL refuses a texture with a zero side, so an empty picture gets one of at least 1x1.
        width = std::max(width, 1);
        height = std::max(height, 1);
        if (texture_ && width == textureWidth_ && height == textureHeight_)
            return true;
        if (texture_)
            SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width,
                                     height);
        // Recorded even when creation failed; the null texture_ makes the next call try again.
        textureWidth_ = width;
        textureHeight_ = height;
        return texture_ != nullptr;
    }

    // Set once SDL_Init has succeeded, and tells the destructor whether SDL_Quit is due.
    bool started_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    std::string error_;
};

} // namespace

// The unmangled, exported name lets the library be loaded at run time and this function be found
// by name. A caller built against another interface version gets nullptr, because its idea of the
// virtual functions might not match. The caller owns the returned window.
extern "C" __attribute__((visibility("default"))) UIKitDesktop::DesktopWindow*
vantra_make_desktop_window(int interfaceVersion) {
    if (interfaceVersion != UIKitDesktop::desktopWindowInterfaceVersion)
        return nullptr;
    return new SDLDesktopWindow();
}
