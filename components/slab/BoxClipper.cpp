/*
 * Provides a rectangular clip shape as a mesh, a list of integer vertices and an overlap test.
 * Build takes the centre from the transform and stores it; GetBounds and CheckBlockOverlapping use
 * that stored centre, so a moved object needs Build again. The size is read directly, so a new one
 * reaches those two queries at once but the mesh and vertices only through Build.
 */
#include "components/slab/BoxClipper.h"

#include "components/slab/VectorEx.h"
#include "engine/core/Error.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Mesh.h"

#include <cmath>
#include <string>

void BoxClipper::Build() {
    // Written as !(x > 0) so that NaN, which fails every comparison, is refused too.
    if (!(m_Size.x > 0) || !(m_Size.y > 0) || !std::isfinite(m_Size.x) || !std::isfinite(m_Size.y))
        throw Engine::ArgumentOutOfRangeError("BoxClipper: the size (" + std::to_string(m_Size.x) + ", " +
                                              std::to_string(m_Size.y) + ") must be positive");
    const Engine::Vec3 c = GetTransform().Position();
    m_Centre = {c.x, c.y};
    const Engine::Vec2 h = m_Size * 0.5f;
    // Counterclockwise from the bottom left; the triangle indices below depend on this order. Size
    // 2 × 1 at (5, 3) runs from (4, 2.5) to (6, 3.5).
    const std::vector<Engine::Vec3> corners{{c.x - h.x, c.y - h.y, 0}, {c.x + h.x, c.y - h.y, 0}, {c.x + h.x, c.y + h.y, 0},
                                           {c.x - h.x, c.y + h.y, 0}};
    m_Mesh = std::make_shared<Engine::Mesh>();
    m_Mesh->SetName("BoxClipper");
    // Both triangles turn the same way, so the face normal is the same for all four corners.
    m_Mesh->SetGeometry(corners, {0, 1, 2, 0, 2, 3}, std::vector<Engine::Vec3>(4, {0, 0, 1}));
    m_Vertices.clear();
    for (Engine::Vec3 v : corners) m_Vertices.push_back(VectorEx::ToVector2i({v.x, v.y}));
}

ClipBounds BoxClipper::GetBounds() const {
    const Engine::Vec2 h = m_Size * 0.5f;
    return {m_Centre - h, m_Centre + h};
}

bool BoxClipper::CheckBlockOverlapping(Engine::Vec2 p, float size) const {
    // Boxes meet when their centres are no further apart than half the summed sizes: a block of 1
    // and a width of 2 allow 1.5.
    return std::fabs(p.x - m_Centre.x) <= (size + m_Size.x) * 0.5f && std::fabs(p.y - m_Centre.y) <= (size + m_Size.y) * 0.5f;
}

void BoxClipper::Describe(Engine::TypeBuilder<BoxClipper>& b) {
    b.Base<ClipperBehaviour>().Field("Size", &BoxClipper::m_Size);
}
