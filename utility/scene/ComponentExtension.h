#pragma once

#include "engine/core/Component.h"

namespace Orlo::Extension {

/// Component lookups from a component's object.
struct ComponentExtension {
    /// Points every component reference field (`Engine::Ref<T>` with T a component type or an
    /// interface components implement) that the component's type describes in the type
    /// registry, its bases' included, at the first T on the component's own object, or when
    /// there is none, at the first one among its descendants (depth first, inactive ones
    /// included). Fields without a match are left as they are. C++ has no reflection, so
    /// members the registry does not list (and the registry's read-only properties) are not
    /// reached. Engine::ArgumentError for a component whose type is not registered. Returns
    /// how many fields were set.
    static int CacheAllComponents(Engine::Component& component);
    template <typename T>
    static int CacheAllComponents(T& component) {
        return CacheAllComponents(static_cast<Engine::Component&>(component));
    }

    template <typename T>
    static bool TryGetComponent(const Engine::Component& c, T*& out) {
        out = c.Owner().GetComponent<T>();
        return out != nullptr;
    }
    template <typename T>
    static bool TryGetComponentInParent(const Engine::Component& c, T*& out) {
        out = c.Owner().GetComponentInParent<T>();
        return out != nullptr;
    }
    /// On itself or a descendant, inactive ones included.
    template <typename T>
    static bool TryGetComponentInChildren(const Engine::Component& c, T*& out) {
        out = c.Owner().GetComponentInChildren<T>(true);
        return out != nullptr;
    }
};

}  // namespace Orlo::Extension
