/*
 * Walks, fills, resets and clears the children of a transform. Loops that may run while children
 * disappear go from last to first, so a removal does not shift the indices still to come.
 * UpdateChild instead goes forward, reusing existing rows before it makes new ones.
 */
#include "framework/util/TransformExtend.h"

#include "engine/core/Instantiate.h"

namespace Vesk::Util {

void TransformExtend::ForeachChild(Engine::Transform* transform,
                                   const std::function<void(int, Engine::Transform&)>& action) {
    if (!transform) return;
    for (int i = transform->ChildCount() - 1; i >= 0; --i) {
        // The action may destroy or move children; skip indices that no longer exist.
        if (i < transform->ChildCount()) action(i, transform->GetChild(i));
    }
}

void TransformExtend::UpdateChild(Engine::Transform& grid, int count,
                                  const std::function<void(int, Engine::Transform&)>& updater) {
    // Without a first child there is no template, so nothing is made whatever `count` says.
    if (grid.ChildCount() == 0) return;
    Engine::SceneObject& rowTemplate = grid.GetChild(0).Owner();
    for (int i = 0; i < count; ++i) {
        // The child count is read again each pass because a new row joins `grid`. Row 0 has been
        // through `updater` before any copy is made, so copies start from the state it was left
        // in.
        Engine::Transform* row = i < grid.ChildCount() ? &grid.GetChild(i)
                                                       : &Engine::Instantiate(rowTemplate, &grid)->GetTransform();
        // Rows hidden by an earlier, shorter fill come back here, before `updater` sees them.
        row->Owner().SetActive(true);
        updater(i, *row);
    }
    // A negative count is treated as 0, hiding every row and keeping the index valid.
    for (int i = std::max(count, 0); i < grid.ChildCount(); ++i) grid.GetChild(i).Owner().SetActive(false);
}

void TransformExtend::ForeachOffsetFromCenter(Engine::Vec3 center, Engine::Vec3 offset, int count,
                                              const std::function<void(Engine::Vec3)>& action) {
    // Starts at the positive end and steps back: count 3 gives +1, 0, -1 times `offset`, count 4
    // gives +1.5, +0.5, -0.5, -1.5.
    Engine::Vec3 p = center + offset * static_cast<float>(count / 2);
    if (count % 2 == 0) p -= offset * 0.5f;
    for (int i = 0; i < count; ++i) {
        action(p);
        p -= offset;
    }
}

void TransformExtend::ResetPosAndScale(Engine::Transform& transform) {
    transform.SetLocalPosition(Engine::Vec3::Zero());
    transform.SetLocalScale(Engine::Vec3::One());
}

void TransformExtend::ResetPosAndScale(Engine::Transform& transform, Engine::Transform* parent) {
    // The parent changes first so that the reset values are relative to the new one. Rotation is
    // not reset.
    transform.SetParent(parent, false);
    ResetPosAndScale(transform);
}

void TransformExtend::DestoryAllChild(Engine::Transform& transform) {
    for (int i = transform.ChildCount() - 1; i >= 0; --i) Engine::SceneObject::Destroy(&transform.GetChild(i).Owner());
}

void TransformExtend::DestoryAllChildImmediate(Engine::Transform& transform) {
    // Children leave during the loop, so the index is checked again in case one destruction
    // removed several.
    for (int i = transform.ChildCount() - 1; i >= 0; --i)
        if (i < transform.ChildCount()) Engine::SceneObject::DestroyNow(&transform.GetChild(i).Owner());
}

}  // namespace Vesk::Util
