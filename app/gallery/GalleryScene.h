#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Gallery {

class Page;

/// One scene of the gallery: a library part shown working, built in code on a fresh scene.
struct Scene {
    std::string Name;     ///< the command-line name: `tumblepot gallery NAME`; lower case, no spaces
    std::string Title;    ///< the list's button and the page's title
    std::string Summary;  ///< one line under the title: what to try
    /// Builds the scene's objects under the page's content area (and anywhere else in the scene).
    std::function<void(Page& page)> Build;
};

/// The scenes in the order the list shows them. Names are unique.
class Catalog {
public:
    /// Throws Engine::ArgumentError for an empty name, one with spaces or one already taken.
    void Add(Scene scene);
    const Scene* Find(std::string_view name) const;
    const std::vector<Scene>& All() const { return m_Scenes; }

private:
    std::vector<Scene> m_Scenes;
};

/// Every scene the gallery ships, one registration call per library (GalleryScenes.cpp).
const Catalog& BuiltIn();

}  // namespace Gallery
