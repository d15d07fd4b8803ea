/*
 * Looks up the mesh through the MeshFilter on the same object at each call, so a mesh swapped in
 * the filter counts at once; without a filter or a mesh the bounds are default ones.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderFieldTraits.h"

namespace Engine {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& b) { b.Base<Renderer>(); }

const Mesh* MeshRenderer::GetMesh() const {
    const MeshFilter* f = GetComponent<MeshFilter>();
    return f ? f->GetMesh().get() : nullptr;
}

Bounds MeshRenderer::LocalBounds() const {
    const Mesh* m = GetMesh();
    return m ? m->LocalBounds() : Bounds();
}

}  // namespace Engine
