/*
 * Owns the SDL window and its OpenGL context, and translates system input into WindowEvents. Open
 * must succeed before Poll, Present or DrawableSize is called, since they use the window
 * unchecked. In a frame, Poll maps pointer positions through the letterbox to logical points,
 * Present swaps the buffers, and CaptureShown can then read the shown pixels back from the X
 * server.
 */
#include "engine/desktop/window/DesktopWindow.h"

#include "engine/core/Log.h"
#include "engine/desktop/Letterbox.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <epoxy/gl.h>

#include <cstdlib>

namespace Engine {

// Keeps the SDL types out of the header.
struct DesktopWindow::Impl {
    SDL_Window* Window = nullptr;
    SDL_GLContext Context = nullptr;
    // True from a reported left press to its release; Poll uses it to tell a drag from plain
    // hovering.
    bool MouseDown = false;
    bool Vsync = false;
};

DesktopWindow::DesktopWindow() : m_Impl(std::make_unique<Impl>()) {}

DesktopWindow::~DesktopWindow() {
    // The context goes first, as it was created for the window.
    if (m_Impl->Context) SDL_GL_DeleteContext(m_Impl->Context);
    if (m_Impl->Window) SDL_DestroyWindow(m_Impl->Window);
    if (m_Impl->Window) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

// Looks at the environment without connecting, so Open can still fail after a true result. A
// variable that is set but empty counts as missing.
bool DesktopWindow::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

bool DesktopWindow::Open(const std::string& title, Vec2 logicalSize, std::string& error) {
    m_Logical = logicalSize;
    // Both conversions are switched off. Otherwise one press could reach Poll as mouse and as
    // finger, and be reported twice under different pointer ids. The hints are set before the
    // video system starts.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // touches arrive once, as touch events
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before that.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // Fit the portrait screen into most of the display's height.
    int w = static_cast<int>(logicalSize.x / 2), h = static_cast<int>(logicalSize.y / 2);
    // If the display can't be queried, the window keeps half the logical size computed above.
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0) {
        // For a logical size of 1080 x 1920 on a display 1080 high, the scale is 918 / 1920, about
        // 0.48, and the window about 516 x 918. The cap below keeps it from growing beyond the
        // logical size.
        float scale = static_cast<float>(mode.h) * 0.85f / logicalSize.y;
        if (scale > 1.0f) scale = 1.0f;
        w = static_cast<int>(logicalSize.x * scale);
        h = static_cast<int>(logicalSize.y * scale);
    }
    m_Impl->Window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_Impl->Window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    m_Impl->Context = SDL_GL_CreateContext(m_Impl->Window);
    if (!m_Impl->Context) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    // Adaptive vsync tears a late frame instead of waiting a whole refresh; not every driver has it.
    const bool adaptive = SDL_GL_SetSwapInterval(-1) == 0;
    // The regular interval is tried just when the adaptive one was refused, since a second call
    // would replace it. Both need the current context, which SDL_GL_CreateContext has set.
    m_Impl->Vsync = adaptive || SDL_GL_SetSwapInterval(1) == 0;
    // Typed text arrives as text input events, for the focused text field.
    SDL_StartTextInput();
    Log::Infof("window {}x{}, OpenGL {}, vsync {}, display {} Hz", w, h,
               reinterpret_cast<const char*>(glGetString(GL_VERSION)),
               adaptive ? "adaptive" : m_Impl->Vsync ? "on" : "off", RefreshRate());
    return true;
}

Vec2 DesktopWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_Impl->Window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::vector<WindowEvent> DesktopWindow::Poll() {
    std::vector<WindowEvent> out;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_Impl->Window, &ww, &wh);
    Vec2 window{static_cast<float>(ww), static_cast<float>(wh)};
    // Fitted in window units, not drawable pixels, because SDL reports the mouse in window units.
    // The size is read once per call, so a resize handled in the loop below counts from the next
    // Poll.
    Letterbox box = Letterbox::Fit(m_Logical, window);
    auto logical = [&](float x, float y) { return box.WindowToLogical({x, y}, window); };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: out.push_back({WindowEvent::Kind::Quit, {}, 0}); break;
            case SDL_WINDOWEVENT:
                // Minimising can raise more than one of these, so a single Poll may return several
                // Background events.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                    e.window.event == SDL_WINDOWEVENT_HIDDEN)
                    out.push_back({WindowEvent::Kind::Background, {}, 0});
                break;
            case SDL_APP_WILLENTERBACKGROUND: out.push_back({WindowEvent::Kind::Background, {}, 0}); break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) out.push_back({WindowEvent::Kind::Pause, {}, 0});
                // Held backspace repeats, as in any text field.
                if (e.key.keysym.sym == SDLK_BACKSPACE) out.push_back({WindowEvent::Kind::Key, {}, 0, EventSystem::Key::Backspace, {}});
                // Unlike backspace, a held return counts once, so it can't confirm repeatedly.
                if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && !e.key.repeat)
                    out.push_back({WindowEvent::Kind::Key, {}, 0, EventSystem::Key::Return, {}});
                break;
            case SDL_TEXTINPUT:
                // The key here is a filler needed to reach the Text member in the initialiser; it
                // has no meaning for a Text event.
                if (e.text.text[0] != '\0') out.push_back({WindowEvent::Kind::Text, {}, 0, EventSystem::Key::Backspace, e.text.text});
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    m_Impl->MouseDown = true;
                    out.push_back({WindowEvent::Kind::PointerDown, logical(e.button.x, e.button.y), 0});
                }
                break;
            case SDL_MOUSEMOTION:
                // Motion without a held left button is dropped, so a move from the mouse follows a
                // PointerDown.
                if (m_Impl->MouseDown) out.push_back({WindowEvent::Kind::PointerMove, logical(e.motion.x, e.motion.y), 0});
                break;
            case SDL_MOUSEBUTTONUP:
                // A release is reported if its press was, which keeps down and up events in pairs.
                if (e.button.button == SDL_BUTTON_LEFT && m_Impl->MouseDown) {
                    m_Impl->MouseDown = false;
                    out.push_back({WindowEvent::Kind::PointerUp, logical(e.button.x, e.button.y), 0});
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Touch coordinates are normalised over the window.
                Vec2 p = logical(e.tfinger.x * window.x, e.tfinger.y * window.y);
                auto kind = e.type == SDL_FINGERDOWN   ? WindowEvent::Kind::PointerDown
                            : e.type == SDL_FINGERUP   ? WindowEvent::Kind::PointerUp
                                                       : WindowEvent::Kind::PointerMove;
                // The mouse uses pointer id 0, so fingers start at 1: finger 0 becomes 1 and
                // finger 1003 becomes 4.
                out.push_back({kind, p, static_cast<int>(e.tfinger.fingerId % 1000) + 1});
                break;
            }
            default: break;
        }
    }
    return out;
}

void DesktopWindow::Present() { SDL_GL_SwapWindow(m_Impl->Window); }

PixelImage DesktopWindow::CaptureShown(Rect viewport) const {
    PixelImage img;
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo needs the version filled in beforehand to know the layout of the struct.
    SDL_VERSION(&info.version);
    if (!m_Impl->Window || !SDL_GetWindowWMInfo(m_Impl->Window, &info) || info.subsystem != SDL_SYSWM_X11) return img;
    Display* display = info.info.x11.display;
    // The swap must have reached the server before its pixels are asked for.
    glFinish();
    XSync(display, False);
    const Vec2 size = DrawableSize();
    const int x = static_cast<int>(viewport.x), width = static_cast<int>(viewport.width);
    const int height = static_cast<int>(viewport.height);
    // X counts rows from the top, the viewport from the bottom: with a drawable 1000 high, y = 50
    // and height 800 give 1000 - 50 - 800 = 150.
    const int top = static_cast<int>(size.y) - static_cast<int>(viewport.y) - height;
    if (width <= 0 || height <= 0 || x < 0 || top < 0) return img;
    XImage* shown = XGetImage(display, info.info.x11.window, x, top, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!shown) return img;
    if (!shown->red_mask || !shown->green_mask || !shown->blue_mask) {  // not a true-colour visual
        XDestroyImage(shown);
        return img;
    }
    // The size is set after the checks have passed, so the failing paths return the image as it
    // was constructed.
    img.Width = width;
    img.Height = height;
    img.Rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::size_t i = 0;
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            const unsigned long p = XGetPixel(shown, col, row);
            // The mask selects a channel and its count of trailing zeros moves it down: with a red
            // mask of 0xFF0000 the shift is 16, and pixel 0x336699 gives 0x33. A zero mask has no
            // defined count, which is why it was rejected above.
            img.Rgba[i++] = static_cast<std::uint8_t>((p & shown->red_mask) >> __builtin_ctzl(shown->red_mask));
            img.Rgba[i++] = static_cast<std::uint8_t>((p & shown->green_mask) >> __builtin_ctzl(shown->green_mask));
            img.Rgba[i++] = static_cast<std::uint8_t>((p & shown->blue_mask) >> __builtin_ctzl(shown->blue_mask));
            // The window's pixels are stored as fully opaque.
            img.Rgba[i++] = 255;
        }
    XDestroyImage(shown);
    return img;
}

bool DesktopWindow::Vsync() const { return m_Impl->Vsync; }

double DesktopWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    // Before Open there is no window, so the first display is asked; a failed index lookup falls
    // back to it as well.
    const int display = m_Impl->Window ? SDL_GetWindowDisplayIndex(m_Impl->Window) : 0;
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0) return 0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

}  // namespace Engine
