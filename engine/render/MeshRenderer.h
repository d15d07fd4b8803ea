#pragma once

#include "engine/render/Renderer.h"

namespace Engine {

class Mesh;

/// Draws the mesh of the MeshFilter beside it with its materials (one per sub-mesh).
class MeshRenderer : public Renderer {
public:
    /// The sibling filter's mesh, or null.
    const Mesh* GetMesh() const;
    Bounds LocalBounds() const override;

    static void Describe(TypeBuilder<MeshRenderer>& b);
};

}  // namespace Engine
