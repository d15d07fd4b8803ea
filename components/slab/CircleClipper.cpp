/*
 * Provides a circular clip shape, approximated by a regular polygon. Build checks the settings,
 * walks the rim once to fill mesh points, normals, triangulation input and integer vertices in the
 * same order, then assembles the mesh. Bounds and overlap queries use the centre stored by the
 * last Build, so they follow a moved object only after another one.
 */
#include "components/slab/CircleClipper.h"

#include "components/slab/Triangulate.h"
#include "components/slab/VectorEx.h"
#include "engine/core/Error.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Mesh.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {
void CheckCircle(float radius, int segmentCount) {
    // The negated comparison also refuses NaN; isfinite refuses infinity.
    if (!(radius > 0) || !std::isfinite(radius))
        throw Engine::ArgumentOutOfRangeError("CircleClipper: the radius " + std::to_string(radius) + " must be positive");
    if (segmentCount < 3 || segmentCount > CircleClipper::MaxSegments)
        throw Engine::ArgumentOutOfRangeError("CircleClipper: " + std::to_string(segmentCount) + " segments; a circle takes 3.." +
                                              std::to_string(CircleClipper::MaxSegments));
}
}  // namespace

CircleClipper::CircleClipper(float radius, int segmentCount) : m_Radius(radius), m_SegmentCount(segmentCount) {
    CheckCircle(radius, segmentCount);
}

void CircleClipper::Build() {
    // Checked again although the constructor did, because Describe exposes both fields as well.
    CheckCircle(m_Radius, m_SegmentCount);
    const Engine::Vec3 c = GetTransform().Position();
    m_Centre = {c.x, c.y};
    std::vector<Engine::Vec3> points, normals;
    std::vector<Engine::Vec2> flat;
    m_Vertices.clear();
    const int n = m_SegmentCount;
    for (int k = 0; k < n; ++k) {
        // Starts at the bottom and runs clockwise: four segments give -90, -180, -270 and -360
        // degrees, that is bottom, left, top, right.
        const float degrees = -360.0f / static_cast<float>(n) * static_cast<float>(k) - 90.0f;
        const float a = degrees * std::numbers::pi_v<float> / 180.0f;
        const Engine::Vec2 p{c.x + m_Radius * std::cos(a), c.y + m_Radius * std::sin(a)};
        points.push_back({p.x, p.y, 0});
        // The offset from the centre divided by the radius has length 1 and points outward in the
        // plane, unlike the box's normals along z.
        normals.push_back({(p.x - c.x) / m_Radius, (p.y - c.y) / m_Radius, 0});
        // Must stay in step with `points`, since the triangle indices computed from `flat` are
        // used on them.
        flat.push_back(p);
        m_Vertices.push_back(VectorEx::ToVector2i(p));
    }
    m_Mesh = std::make_shared<Engine::Mesh>();
    m_Mesh->SetName("CircleClipper");
    m_Mesh->SetGeometry(std::move(points), Triangulate::Execute(flat), std::move(normals));
}

ClipBounds CircleClipper::GetBounds() const {
    const Engine::Vec2 r{m_Radius, m_Radius};
    return {m_Centre - r, m_Centre + r};
}

bool CircleClipper::CheckBlockOverlapping(Engine::Vec2 p, float size) const {
    // Compares the block with the square around the circle, not the rim: at radius 1, a block of 1
    // offset by (1.4, 1.4) counts, as 1.4 - 1 - 0.5 is below 0. Merely touching edges do not
    // count, unlike in BoxClipper.
    return std::fabs(m_Centre.y - p.y) - m_Radius - size / 2 < 0 && std::fabs(m_Centre.x - p.x) - m_Radius - size / 2 < 0;
}

void CircleClipper::Describe(Engine::TypeBuilder<CircleClipper>& b) {
    b.Base<ClipperBehaviour>().Field("radius", &CircleClipper::m_Radius).Field("segmentCount", &CircleClipper::m_SegmentCount);
}
