/*
 * Keeps a list of world-space points behind a moving object. Each late frame ages the points,
 * drops expired ones and then may append the current position, so the newest point is at the back.
 * The bounds are worked out from that list on request.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderFieldTraits.h"

#include <algorithm>

namespace Engine {

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& b) {
    b.Base<Renderer>()
        .Field("time", &TrailRenderer::m_Time)
        .Field("startWidth", &TrailRenderer::m_StartWidth)
        .Field("endWidth", &TrailRenderer::m_EndWidth)
        .Field("emitting", &TrailRenderer::m_Emitting)
        .Field("minVertexDistance", &TrailRenderer::m_MinVertexDistance);
}

void TrailRenderer::OnLateFrame() {
    float dt = Runtime::Get().GetTime().DeltaTime();
    for (Point& p : m_Points) p.Age += dt;
    // Runs before the emitting check, so a trail that has stopped emitting still fades away. A
    // point aged exactly m_Time stays.
    std::erase_if(m_Points, [this](const Point& p) { return p.Age > m_Time; });
    if (!m_Emitting) return;
    Vec3 here = GetTransform().Position();
    // Measured from the last recorded point, not the last frame: at 0.1, two steps of 0.06 in one
    // direction add a point on the second.
    if (m_Points.empty() || Vec3::Distance(m_Points.back().Position, here) >= m_MinVertexDistance)
        m_Points.push_back({here, 0.0f});
}

Bounds TrailRenderer::LocalBounds() const {
    if (m_Points.empty()) return {};
    // The points stay put in the world, so their local box changes whenever the object moves.
    Mat4 toLocal = GetTransform().WorldToLocal();
    Bounds b(toLocal.MultiplyPoint(m_Points[0].Position), {});
    for (const Point& p : m_Points) b.Encapsulate(toLocal.MultiplyPoint(p.Position));
    return b;
}

}  // namespace Engine
