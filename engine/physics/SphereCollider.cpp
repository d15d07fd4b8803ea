/*
 * Describes the sphere's radius as a field and guards changes to it, calling ShapeChanged only
 * when the value differs.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Error.h"
#include "engine/core/TypeBuilder.h"


#include <fmt/format.h>
#include <cmath>
#include <string>

namespace Engine {

void SphereCollider::Describe(TypeBuilder<SphereCollider>& b) {
    b.Base<Collider>().Field("radius", &SphereCollider::m_Radius);
}

void SphereCollider::SetRadius(float radius) {
    // NaN fails every comparison, so the negated test refuses it along with negatives; isfinite
    // refuses infinity.
    if (!(radius >= 0.0f) || !std::isfinite(radius))
        throw ArgumentOutOfRangeError("sphere collider radius " + fmt::format("{}", radius) + " is not a finite value >= 0");
    if (radius == m_Radius) return;
    m_Radius = radius;
    ShapeChanged();
}

}  // namespace Engine
