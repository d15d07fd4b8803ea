#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/desktop/window/Screenshot.h"
#include "engine/ui/EventSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// What the window saw since the last poll, in logical screen points (origin bottom-left).
/// Typed text comes as the system's text input (layouts and compose keys applied); editing
/// keys (backspace, return) come apart. Background: the window lost focus, was minimised or
/// hidden.
struct WindowEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Pause, Quit, Key, Text, Background };
    Kind Type;
    Vec2 Position;
    int PointerId = 0;
    EventSystem::Key KeyCode = EventSystem::Key::Backspace;
    std::string Text{};
};

/// An SDL window with an OpenGL 3.3 core context, portrait by default, letterboxed.
class DesktopWindow {
public:
    DesktopWindow();
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /// False with `error` filled when there is no display or no OpenGL 3.3.
    bool Open(const std::string& title, Vec2 logicalSize, std::string& error);
    /// Whether a display can be opened at all (no window is made).
    static bool DisplayAvailable();

    std::vector<WindowEvent> Poll();
    /// Shows the drawn frame; with vsync it waits for the display.
    void Present();
    /// The part `viewport` (drawable pixels, origin bottom-left) of what the window shows now,
    /// read back from the display server after the last Present; none (empty) where the
    /// display cannot be read (not X11).
    PixelImage CaptureShown(Rect viewport) const;
    /// Whether the driver took a swap interval (adaptive, else regular): Present then waits
    /// for the display's refresh. False: the caller paces itself.
    bool Vsync() const;
    /// The display's refresh rate in Hz, 0 when it does not say.
    double RefreshRate() const;
    /// The drawable size in pixels (differs from the window size on high-DPI screens).
    Vec2 DrawableSize() const;
    Vec2 LogicalSize() const { return m_Logical; }

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
    Vec2 m_Logical;
};

}  // namespace Engine
