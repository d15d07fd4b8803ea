#pragma once

#include "engine/core/Rect.h"

#include <functional>
#include <memory>

namespace Engine {
class Camera;
class Canvas;
class SceneObject;
}  // namespace Engine

namespace Gallery {

class FrameHooks;

/// What a scene is built into: the page's canvas under the title bar, and a per-frame hook.
/// Everything a scene makes lives in the active scene and goes when another page opens.
class Page {
public:
    /// The content area: the full width, from the bottom of the screen to the page's header.
    static constexpr Engine::Rect ContentRect{0, 0, 720, 1130};

    Page(Engine::Camera& camera, Engine::Canvas& canvas, Engine::SceneObject& content, FrameHooks& hooks,
         bool headless)
        : m_Camera(camera), m_Canvas(canvas), m_Content(content), m_Hooks(hooks), m_Headless(headless) {}

    /// The page's camera (orthographic, at z = -10 looking along +z, 10 units half-height):
    /// 3D content shows through it, under the canvas.
    Engine::Camera& Camera() { return m_Camera; }
    Engine::Canvas& Canvas() { return m_Canvas; }
    /// The content area's element; a scene's elements go under it (rectangles from its bottom-left).
    Engine::SceneObject& Content() { return m_Content; }
    /// Runs `f` once a frame, after the frame hooks of the scene's own behaviours.
    void EachFrame(std::function<void()> f);
    /// Keeps a scene's own state alive while the page is shown (it goes with the page).
    template <typename T, typename... Args>
    T& Keep(Args&&... args) {
        auto state = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *state;
        KeepState(std::move(state));
        return ref;
    }
    /// True in a run without a window (`--headless`): nothing is drawn, pointer input comes from a replay.
    bool Headless() const { return m_Headless; }

private:
    void KeepState(std::shared_ptr<void> state);

    Engine::Camera& m_Camera;
    Engine::Canvas& m_Canvas;
    Engine::SceneObject& m_Content;
    FrameHooks& m_Hooks;
    bool m_Headless;
};

}  // namespace Gallery
