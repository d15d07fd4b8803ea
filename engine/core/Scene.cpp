/*
 * Keeps a scene's root objects and searches them by name or tag. Both searches share one
 * depth-first walk, while AddRoot and TakeRoot move ownership in and out and keep each root's
 * scene pointer in step with the list.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

namespace Engine {
namespace {

SceneObject* FindDepthFirst(const std::vector<std::unique_ptr<SceneObject>>& list,
                            const std::function<bool(const SceneObject&)>& match) {
    for (const auto& o : list) {
        // An inactive or doomed object hides its whole subtree, so an active child below it is not
        // found either.
        if (!o->ActiveSelf() || o->IsPendingDestroy()) continue;
        if (match(*o)) return o.get();
        if (SceneObject* found = FindDepthFirst(o->Children(), match)) return found;
    }
    return nullptr;
}

}  // namespace

Scene::Scene(Runtime* runtime, std::string name) : m_Runtime(runtime), m_Name(std::move(name)) {}

// Roots are destroyed from last to first, an order the vector's own destructor does not promise.
Scene::~Scene() {
    while (!m_Roots.empty()) m_Roots.pop_back();
}

SceneObject* Scene::Find(std::string_view name) const {
    return FindDepthFirst(m_Roots, [&](const SceneObject& o) { return o.Name() == name; });
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    return FindDepthFirst(m_Roots, [&](const SceneObject& o) { return o.CompareTag(tag); });
}

void Scene::AddRoot(std::unique_ptr<SceneObject> object, int index) {
    object->m_Scene = this;
    object->m_Parent = nullptr;
    // With three roots, index 1 inserts before the second, while -1 or 3 appends.
    if (index < 0 || index >= static_cast<int>(m_Roots.size()))
        m_Roots.push_back(std::move(object));
    else
        m_Roots.insert(m_Roots.begin() + index, std::move(object));
}

std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject* object) {
    auto it = std::find_if(m_Roots.begin(), m_Roots.end(), [&](const auto& p) { return p.get() == object; });
    if (it == m_Roots.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    m_Roots.erase(it);
    owned->m_Scene = nullptr;
    return owned;
}

}  // namespace Engine
