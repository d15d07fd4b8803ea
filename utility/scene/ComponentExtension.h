#pragma once

#include "engine/core/Component.h"

namespace Orlo::Extension {

/// Component lookups from a component's object.
struct ComponentExtension {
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
