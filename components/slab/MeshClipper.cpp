/*
 * Turns the object's own mesh into a cutting shape by scaling and moving its vertices into world
 * coordinates at z = 0. Build fills the outline, mesh and bounds together, and both queries answer
 * from those stored bounds.
 */
#include "components/slab/MeshClipper.h"

#include "components/slab/VectorEx.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>

void MeshClipper::Build() {
    // Cleared first so that returning without a mesh leaves an empty outline, which OnFirstFrame
    // skips.
    m_Vertices.clear();
    m_Mesh.reset();
    m_Bounds = {};
    const Engine::MeshFilter* filter = GetComponent<Engine::MeshFilter>();
    if (!filter || !filter->GetMesh()) {
        Engine::Log::Warningf("MeshClipper on '{}' has no mesh to cut with", Owner().Name());
        return;
    }
    if (auto* own = GetComponent<Engine::MeshRenderer>()) own->SetEnabled(false);
    const Engine::Mesh& source = *filter->GetMesh();
    const Engine::Vec3 pos = GetTransform().Position(), scale = GetTransform().LocalScale();
    std::vector<Engine::Vec3> mapped;
    mapped.reserve(source.Vertices().size());
    for (Engine::Vec3 v : source.Vertices()) {
        // With scale 2 and position 5, x = 1.5 becomes 8.
        mapped.push_back({v.x * scale.x + pos.x, v.y * scale.y + pos.y, 0});
        m_Vertices.push_back(VectorEx::ToVector2i({mapped.back().x, mapped.back().y}));
    }
    m_Mesh = std::make_shared<Engine::Mesh>();
    m_Mesh->SetName("MeshClipper");
    m_Mesh->SetGeometry(mapped, source.Triangles(), source.Normals());
    m_Bounds = m_Mesh->LocalBounds();
}

ClipBounds MeshClipper::GetBounds() const {
    const Engine::Vec3 lo = m_Bounds.Min(), hi = m_Bounds.Max();
    return {{lo.x, lo.y}, {hi.x, hi.y}};
}

bool MeshClipper::CheckBlockOverlapping(Engine::Vec2 p, float size) const {
    if (m_Vertices.empty()) return false;
    const Engine::Vec3 lo = m_Bounds.Min(), hi = m_Bounds.Max();
    const float h = size / 2;
    // Box against box, touching edges included: a block of size 1 centred at x = 0.5 meets a shape
    // that starts at x = 1.
    return p.x + h >= lo.x && p.x - h <= hi.x && p.y + h >= lo.y && p.y - h <= hi.y;
}
