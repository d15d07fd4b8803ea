#pragma once

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace Engine {

/// Holds the mesh that the mesh renderer on the same object draws.
class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& GetMesh() const { return m_Mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { m_Mesh = std::move(mesh); }

    static void Describe(TypeBuilder<MeshFilter>& b);

private:
    std::shared_ptr<Mesh> m_Mesh;
};

}  // namespace Engine
