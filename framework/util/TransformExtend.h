#pragma once

#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Vesk::Util {

/// Operations on the children of a scene object.
class TransformExtend {
public:
    /// `action(index, child)` for every child, last to first; nothing for null.
    static void ForeachChild(Engine::Transform* transform, const std::function<void(int, Engine::Transform&)>& action);

    /// The same with each child's `T` component; children without one are skipped.
    template <typename T>
    static void ForeachChild(Engine::Transform* transform, const std::function<void(int, T&)>& action) {
        ForeachChild(transform, [&](int i, Engine::Transform& child) {
            if (T* c = child.Owner().GetComponent<T>()) action(i, *c);
        });
    }

    /// The `T` components of the children that have one, first to last.
    template <typename T>
    static std::vector<T*> GetChilds(const Engine::Transform& transform) {
        std::vector<T*> out;
        for (const auto& child : transform.Owner().Children())
            if (T* c = child->GetComponent<T>()) out.push_back(c);
        return out;
    }

    /// The `T` component of the child named `child`; ArgumentError when no child has that name.
    template <typename T>
    static T* FindChild(const Engine::Transform& transform, std::string_view child) {
        for (const auto& c : transform.Owner().Children())
            if (c->Name() == child) return c->GetComponent<T>();
        throw Engine::ArgumentError("'" + transform.Name() + "' has no child named '" + std::string(child) + "'");
    }

    /// Row list filling: the first child is the row template; rows 0..count-1 are activated
    /// (made from the template when missing) and handed to `updater`; surplus rows are hidden.
    static void UpdateChild(Engine::Transform& grid, int count,
                            const std::function<void(int, Engine::Transform&)>& updater);

    /// `count` positions centred on `center`, `offset` apart, first to last.
    static void ForeachOffsetFromCenter(Engine::Vec3 center, Engine::Vec3 offset, int count,
                                        const std::function<void(Engine::Vec3)>& action);

    static void ResetPosAndScale(Engine::Transform& transform);
    static void ResetPosAndScale(Engine::Transform& transform, Engine::Transform* parent);

    /// Destroys every child, last to first, at the end of the frame / at once.
    static void DestoryAllChild(Engine::Transform& transform);
    static void DestoryAllChildImmediate(Engine::Transform& transform);
};

}  // namespace Vesk::Util
