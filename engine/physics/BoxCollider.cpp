/*
 * Keeps a box's edge lengths finite and not negative, and reports a real change through
 * ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Error.h"
#include "engine/core/TypeBuilder.h"


#include <fmt/format.h>
#include <cmath>
#include <string>

namespace Engine {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& b) { b.Base<Collider>().Field("size", &BoxCollider::m_Size); }

void BoxCollider::SetSize(Vec3 size) {
    // Checks all edges before m_Size is written, so a throw leaves the old size. The negated
    // comparison also catches NaN.
    for (int i = 0; i < 3; ++i)
        if (!(size[i] >= 0.0f) || !std::isfinite(size[i]))
            throw ArgumentOutOfRangeError("box collider edge " + fmt::format("{}", size[i]) +
                                          " is not a finite value >= 0");
    if (size == m_Size) return;
    m_Size = size;
    ShapeChanged();
}

}  // namespace Engine
