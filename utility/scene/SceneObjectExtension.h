#pragma once

#include "engine/core/SceneObject.h"
#include "engine/render/Bounds.h"
#include "utility/scene/LayerMaskExtension.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Orlo::Extension {

/// Helpers over scene objects: components, layers, tags, hierarchy, effect length and bounds.
/// Layer indexes are unsigned 0–31: an index outside that, or an empty mask where a layer is
/// named by a mask, is refused and the object keeps its layer.
struct SceneObjectExtension {
    static bool HasPhysicsBody(const Engine::SceneObject& o);
    static bool HasStateAnimator(const Engine::SceneObject& o);

    template <typename T>
    static bool TryGetComponent(const Engine::SceneObject& o, T*& out) {
        out = o.GetComponent<T>();
        return out != nullptr;
    }
    template <typename T>
    static bool TryGetComponentInParent(const Engine::SceneObject& o, T*& out) {
        out = o.GetComponentInParent<T>();
        return out != nullptr;
    }
    template <typename T>
    static bool TryGetComponentInChildren(const Engine::SceneObject& o, T*& out) {
        out = o.GetComponentInChildren<T>(true);
        return out != nullptr;
    }
    template <typename T>
    static T& GetOrAddComponent(Engine::SceneObject& o) {
        if (T* c = o.GetComponent<T>()) return *c;
        return o.AddComponent<T>();
    }
    /// Destroys the T at once; false when there is none.
    template <typename T>
    static bool DestroyComponent(Engine::SceneObject& o) {
        T* c = o.GetComponent<T>();
        if (!c) return false;
        Engine::SceneObject::DestroyNow(c);
        return true;
    }
    /// The first T of itself and every descendant, inactive ones included, on an object named `searchName`.
    template <typename T>
    static T* SearchComponent(const Engine::SceneObject& o, std::string_view searchName) {
        for (T* c : o.GetComponentsInChildren<T>(true))
            if (c->Owner().Name() == searchName) return c;
        return nullptr;
    }

    /// A chain of new empty objects, one per part of `pathName`, each under the one before.
    static std::vector<Engine::SceneObject*> CreateChild(Engine::SceneObject& o, std::string_view pathName,
                                                         char splitChar = '/');
    static std::string Path(const Engine::SceneObject& o);
    static Engine::SceneObject& Root(Engine::SceneObject& o) { return o.GetTransform().Root().Owner(); }
    static int Depth(const Engine::SceneObject& o);

    /// The object's layer bit is set in the mask.
    static bool ContainLayer(const Engine::SceneObject& o, std::uint32_t layerMask) {
        return (layerMask >> o.Layer()) & 1u;
    }
    /// Every mask contains the object's layer (true for none).
    static bool ContainLayers(const Engine::SceneObject& o, std::span<const std::uint32_t> masks);
    /// At least one mask contains it.
    static bool ContainOneOfLayers(const Engine::SceneObject& o, std::span<const std::uint32_t> masks);
    /// The layer of the mask's highest bit; an empty mask is refused (false, logged).
    static bool SetLayerByMask(Engine::SceneObject& o, std::uint32_t layerMask);
    /// Throws Engine::ArgumentOutOfRangeError for an index above 31, before changing anything.
    static void SetLayer(Engine::SceneObject& o, LayerIndex layer);
    static void SetLayerRecursion(Engine::SceneObject& o, LayerIndex layer);
    static bool SetLayerRecursionByMask(Engine::SceneObject& o, std::uint32_t layerMask);
    static void SetTag(Engine::SceneObject& o, const std::string& tag) { o.SetTag(tag); }
    static void SetTagRecursion(Engine::SceneObject& o, const std::string& tag);

    /// How long the object's one-shot effect runs (see ParticleExtension).
    static float GetParticleDuration(const Engine::SceneObject& o, bool includeChildren = true,
                                     bool includeInactive = false, bool allowLoop = false);
    /// The longest trail time of its trail renderers; 0 without any.
    static float GetTraiRendererTime(const Engine::SceneObject& o, bool includeChildren = true);
    /// World bounds of its renderer, else of its mesh, else a zero box at its world position.
    static Engine::Bounds GetBounds(const Engine::SceneObject& o, bool includeChildren = true);
};

}  // namespace Orlo::Extension
