#pragma once

#include "engine/core/SceneObject.h"

#include <functional>

namespace Vesk::Util {

class ObjectEx {
public:
    /// `count` copies of `source` under `parent` in a row through `center` along `rigth`,
    /// `space` apart, placed by world position; `onCreat` gets each copy.
    static void CreatRow(const Engine::SceneObject& source, Engine::Vec3 center, Engine::Vec3 rigth,
                         Engine::Transform* parent, int count, float space,
                         const std::function<void(Engine::SceneObject&)>& onCreat);

    /// Sets `layer` on `obj` and on every active object below it. A layer outside 0..31 is
    /// refused with ArgumentOutOfRangeError before anything changes.
    static void SetLayer(Engine::SceneObject& obj, int layer);

    template <typename T>
    static T& GetOrAddComponent(const Engine::Component& com) {
        if (T* found = com.Owner().GetComponent<T>()) return *found;
        return com.Owner().AddComponent<T>();
    }
};

/// The name the game calls the layer setter by.
using GameObjectEx = ObjectEx;

}  // namespace Vesk::Util
