/*
 * Gives scene objects shortcuts for creating children, setting layers and tags, and measuring
 * trails, particles and bounds. Changes to a whole tree go through one recursive walk, and the
 * mask versions first turn the mask into a layer index and then call the index versions. Paths,
 * depths, particle durations and component bounds are passed on to the other extension helpers.
 */
#include "utility/scene/SceneObjectExtension.h"

#include "engine/animation/StateAnimator.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "utility/render/MeshExtension.h"
#include "utility/render/ParticleExtension.h"
#include "utility/render/RendererExtension.h"
#include "utility/scene/NodeExtension.h"

#include <algorithm>

namespace Orlo::Extension {

namespace {

// Visits an object before its children. The child list is being iterated while fn runs further
// down, so fn must not add, remove or reorder objects in the tree.
void EachInTree(Engine::SceneObject& o, const std::function<void(Engine::SceneObject&)>& fn) {
    fn(o);
    for (const auto& child : o.Children()) EachInTree(*child, fn);
}

}  // namespace

bool SceneObjectExtension::HasPhysicsBody(const Engine::SceneObject& o) { return o.GetComponent<Engine::RigidBody>(); }

bool SceneObjectExtension::HasStateAnimator(const Engine::SceneObject& o) {
    return o.GetComponent<Engine::StateAnimator>();
}

// Creates a nested chain, not siblings: "A/B/C" split at '/' makes A under o, B under A and C
// under B, returned in that order. Existing children with the same names are not looked up. Empty
// parts count, so "A//B" makes an unnamed object in the middle and an empty path makes one unnamed
// child.
std::vector<Engine::SceneObject*> SceneObjectExtension::CreateChild(Engine::SceneObject& o, std::string_view pathName,
                                                                    char splitChar) {
    std::vector<Engine::SceneObject*> made;
    Engine::Transform* parent = &o.GetTransform();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = pathName.find(splitChar, start);
        // For the last part, npos is passed as the length, which substr cuts to the rest of the
        // string.
        const std::string_view part = pathName.substr(start, end == std::string_view::npos ? end : end - start);
        Engine::SceneObject* child = Engine::SceneObject::Create(std::string(part), parent);
        made.push_back(child);
        parent = &child->GetTransform();
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return made;
}

std::string SceneObjectExtension::Path(const Engine::SceneObject& o) { return NodeExtension::Path(o.GetTransform()); }

int SceneObjectExtension::Depth(const Engine::SceneObject& o) { return NodeExtension::Depth(o.GetTransform()); }

// An empty list of masks gives true here but false in ContainOneOfLayers.
bool SceneObjectExtension::ContainLayers(const Engine::SceneObject& o, std::span<const std::uint32_t> masks) {
    return std::all_of(masks.begin(), masks.end(), [&o](std::uint32_t m) { return ContainLayer(o, m); });
}

bool SceneObjectExtension::ContainOneOfLayers(const Engine::SceneObject& o, std::span<const std::uint32_t> masks) {
    return std::any_of(masks.begin(), masks.end(), [&o](std::uint32_t m) { return ContainLayer(o, m); });
}

// A mask with several bits sets the highest layer. A mask of 0 is logged, leaves the object
// unchanged and returns false.
bool SceneObjectExtension::SetLayerByMask(Engine::SceneObject& o, std::uint32_t layerMask) {
    const auto layer = LayerMaskExtension::GetLayerIndex(layerMask);
    if (layer) SetLayer(o, *layer);
    return layer.has_value();
}

void SceneObjectExtension::SetLayer(Engine::SceneObject& o, LayerIndex layer) {
    LayerMaskExtension::MaskOf(layer);  // refuses an index above 31
    o.SetLayer(static_cast<int>(layer));
}

void SceneObjectExtension::SetLayerRecursion(Engine::SceneObject& o, LayerIndex layer) {
    // Called for its range check alone, before the walk, so a bad index throws while the whole
    // tree is still unchanged.
    LayerMaskExtension::MaskOf(layer);
    EachInTree(o, [layer](Engine::SceneObject& each) { each.SetLayer(static_cast<int>(layer)); });
}

bool SceneObjectExtension::SetLayerRecursionByMask(Engine::SceneObject& o, std::uint32_t layerMask) {
    const auto layer = LayerMaskExtension::GetLayerIndex(layerMask);
    if (layer) SetLayerRecursion(o, *layer);
    return layer.has_value();
}

void SceneObjectExtension::SetTagRecursion(Engine::SceneObject& o, const std::string& tag) {
    EachInTree(o, [&tag](Engine::SceneObject& each) { each.SetTag(tag); });
}

float SceneObjectExtension::GetParticleDuration(const Engine::SceneObject& o, bool includeChildren,
                                                bool includeInactive, bool allowLoop) {
    return ParticleExtension::GetParticleDuration(o, includeChildren, includeInactive, allowLoop);
}

float SceneObjectExtension::GetTraiRendererTime(const Engine::SceneObject& o, bool includeChildren) {
    float longest = 0;
    if (!includeChildren) {
        if (auto* t = o.GetComponent<Engine::TrailRenderer>()) longest = t->Time();
        return longest;
    }
    // The longest time wins, not the sum; without a trail the result stays 0.
    for (const auto* t : o.GetComponentsInChildren<Engine::TrailRenderer>()) longest = std::max(longest, t->Time());
    return longest;
}

// A renderer on the object takes precedence over a mesh filter. With neither on the object itself,
// includeChildren has no effect and the result is a box of zero size at its world position.
Engine::Bounds SceneObjectExtension::GetBounds(const Engine::SceneObject& o, bool includeChildren) {
    if (const auto* r = o.GetComponent<Engine::Renderer>()) return RendererExtension::GetBounds(*r, includeChildren);
    if (const auto* f = o.GetComponent<Engine::MeshFilter>()) return MeshExtension::GetBounds(*f, includeChildren);
    return Engine::Bounds(o.GetTransform().Position(), {});
}

}  // namespace Orlo::Extension
