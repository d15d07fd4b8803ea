#pragma once

#include "app/gallery/GalleryScene.h"
#include "engine/core/Rect.h"

#include <cstddef>
#include <optional>
#include <string>

namespace Engine {
class Camera;
class Canvas;
class Runtime;
class SceneObject;
}  // namespace Engine

namespace Gallery {

class FrameHooks;

/// Which page is shown, and the switch to another one. A click asks for a page; the switch
/// happens before the next frame, never inside the click's dispatch.
class Navigator {
public:
    Navigator(const Catalog& catalog, bool headless) : m_Catalog(catalog), m_Headless(headless) {}

    /// Asks for the scene `name`, or the list for an empty name.
    void Show(std::string name) { m_Pending = std::move(name); }
    /// Builds the asked-for page on a fresh scene; false (said on stderr) for an unknown name.
    bool Apply(Engine::Runtime& runtime);
    /// The scene shown, empty for the list.
    const std::string& Shown() const { return m_Shown; }

    /// Where the list puts the button of the scene at `index` before it is scrolled, in
    /// screen units from the bottom-left (below the screen for the later ones).
    static Engine::Rect ListButton(std::size_t index);
    /// Where every page puts its Back button.
    static constexpr Engine::Rect BackButton{16, 1216, 170, 88};

private:
    struct Frame {
        Engine::Camera& Camera;
        Engine::Canvas& Canvas;
        FrameHooks& Hooks;
    };
    static Frame NewCanvas(const std::string& name);
    void Header(Engine::SceneObject& root, const std::string& title, const std::string& summary, bool back);
    void BuildScenePage(const Scene& scene);
    void BuildList();

    const Catalog& m_Catalog;
    bool m_Headless;
    std::optional<std::string> m_Pending;
    std::string m_Shown;
};

}  // namespace Gallery
