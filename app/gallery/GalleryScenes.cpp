/*
 * Holds the catalog of scenes and fills the built-in one, library group by library group. Add
 * checks each scene before storing it, so a stored scene has a unique, well-formed name and a
 * Build that can be called.
 */
#include "app/gallery/GalleryScenes.h"

#include "engine/core/Error.h"

#include <algorithm>

namespace Gallery {

void Catalog::Add(Scene scene) {
    const bool bad = scene.Name.empty() || std::any_of(scene.Name.begin(), scene.Name.end(), [](char c) {
                         return !((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-');
                     });
    if (bad) throw Engine::ArgumentError("Gallery::Catalog::Add: scene name '" + scene.Name +
                                         "' must be lower-case letters, digits and '-'");
    if (Find(scene.Name)) throw Engine::ArgumentError("Gallery::Catalog::Add: scene name '" + scene.Name + "' is taken");
    if (!scene.Build) throw Engine::ArgumentError("Gallery::Catalog::Add: scene '" + scene.Name + "' has no Build");
    m_Scenes.push_back(std::move(scene));
}

// The result points into the vector, so a later Add may leave it dangling; an unknown name gives
// nullptr.
const Scene* Catalog::Find(std::string_view name) const {
    for (const Scene& s : m_Scenes)
        if (s.Name == name) return &s;
    return nullptr;
}

const Catalog& BuiltIn() {
    // Built on the first call and constant afterwards, so pointers from Find stay good. The order
    // of the calls is the order of the list.
    static const Catalog catalog = [] {
        Catalog c;
        AddComponentScenes(c);
        AddFrameworkServiceScenes(c);
        AddUtilityScenePartScenes(c);
        AddUtilityCoreScenes(c);
        AddFrameworkEventScenes(c);
        AddSceneComponentScenes(c);
        AddFrameworkUiScenes(c);
        AddInterfaceComponentScenes(c);
        AddTweenScenes(c);
        AddFrameworkComponentScenes(c);
        return c;
    }();
    return catalog;
}

}  // namespace Gallery
