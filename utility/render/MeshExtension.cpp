/*
 * Measures the world box of a mesh filter, alone or joined with those of the filters below it.
 */
#include "utility/render/MeshExtension.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"

namespace Orlo::Extension {

namespace {

// Needs a filter that has a mesh; both callers test for one first.
Engine::Bounds MeshWorldBounds(const Engine::MeshFilter& filter) {
    return filter.GetMesh()->LocalBounds().Transformed(filter.GetTransform().LocalToWorld());
}

}  // namespace

Engine::Bounds MeshExtension::GetBounds(const Engine::MeshFilter& filter, bool includeChildren) {
    // With children this point stays in the result: a mesh from x = 4 to 6 on an object at 0 gives
    // a box from 0 to 6.
    Engine::Bounds out(filter.GetTransform().Position(), {});
    if (!includeChildren) return filter.GetMesh() ? MeshWorldBounds(filter) : out;
    for (const auto* f : filter.Owner().GetComponentsInChildren<Engine::MeshFilter>())
        if (f->GetMesh()) out.Encapsulate(MeshWorldBounds(*f));
    return out;
}

}  // namespace Orlo::Extension
