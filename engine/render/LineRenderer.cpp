/*
 * Edits a polyline's points behind index checks and computes the box around them in the object's
 * local space. SetPositionCount makes the slots, and SetPosition fills only slots that exist.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderFieldTraits.h"

#include <string>

namespace Engine {

void LineRenderer::Describe(TypeBuilder<LineRenderer>& b) {
    b.Base<Renderer>()
        .Field("positions", &LineRenderer::m_Positions)
        .Field("startWidth", &LineRenderer::m_StartWidth)
        .Field("endWidth", &LineRenderer::m_EndWidth)
        .Field("startColor", &LineRenderer::m_StartColor)
        .Field("endColor", &LineRenderer::m_EndColor)
        .Field("useWorldSpace", &LineRenderer::m_UseWorldSpace)
        .Field("loop", &LineRenderer::m_Loop);
}

void LineRenderer::SetPositionCount(int count) {
    // Checked before the cast, which would turn -1 into a huge unsigned size.
    if (count < 0) throw ArgumentOutOfRangeError("position count " + std::to_string(count) + " is below 0");
    m_Positions.resize(static_cast<std::size_t>(count));
}

void LineRenderer::CheckIndex(int index) const {
    if (index < 0 || index >= PositionCount())
        throw IndexOutOfRangeError("line point " + std::to_string(index) + " of " + std::to_string(PositionCount()));
}

Vec3 LineRenderer::GetPosition(int index) const {
    CheckIndex(index);
    return m_Positions[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vec3 p) {
    CheckIndex(index);
    m_Positions[static_cast<std::size_t>(index)] = p;
}

Bounds LineRenderer::LocalBounds() const {
    if (m_Positions.empty()) return {};
    // The result is local, so world points are brought back through the object's transform; local
    // points pass unchanged.
    const Mat4 toLocal = m_UseWorldSpace ? GetTransform().WorldToLocal() : Mat4::Identity();
    // Seeded with the first point, because a default box would stay enclosed and stretch the
    // result towards itself.
    Bounds b(toLocal.MultiplyPoint(m_Positions[0]), {});
    for (Vec3 p : m_Positions) b.Encapsulate(toLocal.MultiplyPoint(p));
    return b;
}

}  // namespace Engine
