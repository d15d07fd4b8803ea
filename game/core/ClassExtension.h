#pragma once

#include "engine/core/SceneObject.h"

class ClassExtension {
public:
    /// The `T` component of the object that carries `comp`, added first if it has none.
    template <typename T>
    static T& GetOrAddComponent(const Engine::Component& comp) {
        if (T* found = comp.Owner().GetComponent<T>()) return *found;
        return comp.Owner().AddComponent<T>();
    }
};
