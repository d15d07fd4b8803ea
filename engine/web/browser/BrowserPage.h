#pragma once

#include "engine/core/Vec2.h"
#include "engine/desktop/InputRecording.h"
#include "engine/desktop/Letterbox.h"

#include <string>
#include <vector>

namespace Engine {

/// The page the game runs in: a WebGL 2 context on the canvas `#canvas`, kept at the canvas's
/// displayed size in device pixels, and the pointer (mouse and touch) and keys on it, mapped
/// to the logical portrait screen, letterboxed as in the desktop window. One per page.
class BrowserPage {
public:
    BrowserPage() = default;
    ~BrowserPage();
    BrowserPage(const BrowserPage&) = delete;
    BrowserPage& operator=(const BrowserPage&) = delete;

    /// False with `error` filled when the browser gives no WebGL 2.
    bool Open(Vec2 logicalSize, std::string& error);
    /// Matches the drawing buffer to the canvas's displayed size; its size in pixels.
    Vec2 UpdateDrawableSize();
    Vec2 DrawableSize() const { return m_Drawable; }
    /// The input since the last call (frame numbers left 0 for the caller to set).
    std::vector<InputRecording::Event> TakeInput();

    /// For the event callbacks: a pointer at CSS pixels from the canvas's top-left corner.
    void Pointer(InputRecording::Kind kind, double cssX, double cssY, int pointer);
    void Queue(InputRecording::Event event) { m_Input.push_back(std::move(event)); }
    /// The touch that drives the pointer (one finger aims); -1 while none is down.
    long ActiveTouch = -1;
    bool MouseDown = false;

private:
    Vec2 m_Logical;
    Vec2 m_Drawable;
    Vec2 m_Css;
    int m_Context = 0;
    std::vector<InputRecording::Event> m_Input;
};

}  // namespace Engine
