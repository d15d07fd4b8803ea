/*
 * Connects the game to its canvas: it creates the WebGL 2 context, sizes the drawing buffer and
 * turns browser events into recorded input. Open registers free callbacks with the page object as
 * their user pointer; they filter mouse, touch and key events and push the rest into one queue
 * through Pointer and Queue. TakeInput empties that queue for the caller. Pointer positions are
 * mapped with the sizes that UpdateDrawableSize stored last, so that call must follow a change of
 * the canvas's size before new positions come out right.
 */
#include "engine/web/browser/BrowserPage.h"

#include <emscripten/html5.h>

#include <cmath>

namespace Engine {
namespace {

constexpr const char* CanvasSelector = "#canvas";

BrowserPage& PageOf(void* user) { return *static_cast<BrowserPage*>(user); }

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    BrowserPage& page = PageOf(user);
    // Moves pass whatever their button field says; presses and releases count for the main button
    // (0) alone.
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    using K = InputRecording::Kind;
    // Moves and the release count only while the button went down on the canvas; they are
    // heard on the whole page, so a drag that leaves the canvas still ends.
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        page.MouseDown = true;
        page.Pointer(K::Down, e->canvasX, e->canvasY, 0);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        if (page.MouseDown) page.Pointer(K::Move, e->canvasX, e->canvasY, 0);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && page.MouseDown) {
        page.MouseDown = false;
        page.Pointer(K::Up, e->canvasX, e->canvasY, 0);
    }
    return EM_TRUE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    BrowserPage& page = PageOf(user);
    using K = InputRecording::Kind;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        // A second finger fails this test while the first is down, then fails the identifier test
        // below, so it is skipped.
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && page.ActiveTouch < 0) {
            page.ActiveTouch = t.identifier;
            page.Pointer(K::Down, t.canvasX, t.canvasY, 0);
        } else if (t.identifier != page.ActiveTouch) {
            continue;
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            page.Pointer(K::Move, t.canvasX, t.canvasY, 0);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
            // Frees the slot for the next touch start. A finger that was already down does not
            // take over, because only a touch start sets ActiveTouch.
            page.ActiveTouch = -1;
            page.Pointer(K::Up, t.canvasX, t.canvasY, 0);
        }
    }
    return EM_TRUE;  // no scrolling, zooming or emulated mouse events on the canvas
}

/// Whether `key` is one printable UTF-8 character.
bool OneCharacter(const std::string& key) {
    if (key.empty()) return false;
    const auto lead = static_cast<unsigned char>(key[0]);
    // The lead byte gives the length of the UTF-8 sequence. "é" is C3 A9: C3 >> 5 is 6, so 2
    // bytes, which matches. "Tab" starts with an ASCII byte, so 1 against a size of 3 fails. A
    // stray continuation byte gives 0 and matches nothing.
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    return length == key.size() && (lead >= 0x20 && lead != 0x7F);
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void* user) {
    BrowserPage& page = PageOf(user);
    const std::string key = e->key;
    if (key == "Escape") {
        // Holding Escape queues a single pause, while Backspace and Enter below do repeat.
        if (!e->repeat) page.Queue(InputRecording::Event::Pointed(0, InputRecording::Kind::Pause, {}, 0));
    } else if (key == "Backspace") {
        page.Queue(InputRecording::Event::Pressed(0, EventSystem::Key::Backspace));
    } else if (key == "Enter") {
        page.Queue(InputRecording::Event::Pressed(0, EventSystem::Key::Return));
    } else if (!e->ctrlKey && !e->metaKey && !e->altKey && OneCharacter(key)) {
        // A printable key names the character it types; other keys have names ("Tab").
        page.Queue(InputRecording::Event::Typed(0, key));
    } else {
        // Returning false leaves the key to the browser, so shortcuts such as Ctrl+R keep working;
        // returning true suppresses the default action.
        return EM_FALSE;
    }
    return EM_TRUE;
}

}  // namespace

// The callbacks hold a raw pointer to this object, so each one set in Open is removed here, on the
// same target, before the page goes away.
BrowserPage::~BrowserPage() {
    emscripten_set_mousedown_callback(CanvasSelector, nullptr, EM_FALSE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchstart_callback(CanvasSelector, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchmove_callback(CanvasSelector, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchend_callback(CanvasSelector, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchcancel_callback(CanvasSelector, nullptr, EM_FALSE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, nullptr);
    if (m_Context) emscripten_webgl_destroy_context(m_Context);
}

bool BrowserPage::Open(Vec2 logicalSize, std::string& error) {
    m_Logical = logicalSize;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_TRUE;
    m_Context = static_cast<int>(emscripten_webgl_create_context(CanvasSelector, &attributes));
    if (m_Context <= 0) {
        error = "this browser gives no WebGL 2 context (error " + std::to_string(m_Context) + ")";
        // A failed creation can give a negative handle; 0 keeps the destructor from trying to
        // destroy it.
        m_Context = 0;
        return false;
    }
    emscripten_webgl_make_context_current(m_Context);
    // Sizes are measured before the callbacks are registered, since Pointer drops events while the
    // CSS size is zero.
    UpdateDrawableSize();
    emscripten_set_mousedown_callback(CanvasSelector, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(CanvasSelector, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(CanvasSelector, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(CanvasSelector, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(CanvasSelector, this, EM_TRUE, OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnKey);
    return true;
}

Vec2 BrowserPage::UpdateDrawableSize() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(CanvasSelector, &cssW, &cssH);
    const double ratio = emscripten_get_device_pixel_ratio();
    // Device pixels are CSS pixels times the ratio: 360 at 2.625 gives 945. The minimum of 1 keeps
    // a hidden or collapsed canvas from getting an empty buffer.
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    int oldW = 0, oldH = 0;
    emscripten_get_canvas_element_size(CanvasSelector, &oldW, &oldH);
    // Setting a canvas's size clears it even when the numbers are the same, so it is done only on
    // a real change.
    if (oldW != w || oldH != h) emscripten_set_canvas_element_size(CanvasSelector, w, h);
    m_Css = {static_cast<float>(cssW), static_cast<float>(cssH)};
    m_Drawable = {static_cast<float>(w), static_cast<float>(h)};
    return m_Drawable;
}

void BrowserPage::Pointer(InputRecording::Kind kind, double cssX, double cssY, int pointer) {
    if (m_Css.x <= 0 || m_Css.y <= 0) return;
    // CSS pixels to drawing-buffer pixels, then through the same letterbox as the drawing.
    const Vec2 pixel{static_cast<float>(cssX) * m_Drawable.x / m_Css.x, static_cast<float>(cssY) * m_Drawable.y / m_Css.y};
    // The letterbox is fitted anew for every event, so it follows the latest drawable size. With a
    // 400 wide canvas and an 800 wide buffer, CSS x 100 enters it as pixel 200.
    const Letterbox box = Letterbox::Fit(m_Logical, m_Drawable);
    m_Input.push_back(InputRecording::Event::Pointed(0, kind, box.WindowToLogical(pixel, m_Drawable), pointer));
}

std::vector<InputRecording::Event> BrowserPage::TakeInput() {
    std::vector<InputRecording::Event> out;
    out.swap(m_Input);
    return out;
}

}  // namespace Engine
