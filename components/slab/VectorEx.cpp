#include "components/slab/VectorEx.h"

#include "engine/core/Error.h"

#include <cmath>
#include <string>

namespace VectorEx {

namespace {
// The clipper refuses points beyond this (its "high range"), so they are refused here first.
constexpr double Limit = 4.6e18;
}  // namespace

std::int64_t ToFixed(float v) {
    // Float arithmetic, as the slab's data are floats; the product is then truncated.
    const float scaled = v * Float2Int64;
    if (!std::isfinite(scaled) || std::fabs(static_cast<double>(scaled)) >= Limit)
        throw Engine::OverflowError("VectorEx::ToFixed: " + std::to_string(v) + " is outside the slab's fixed-point range");
    return static_cast<std::int64_t>(std::trunc(scaled));
}

ClipperLib::IntPoint ToVector2i(Engine::Vec2 v) { return {ToFixed(v.x), ToFixed(v.y)}; }

Engine::Vec2 ToVector2f(ClipperLib::IntPoint p) {
    return {static_cast<float>(static_cast<double>(p.X) / Float2Int64),
            static_cast<float>(static_cast<double>(p.Y) / Float2Int64)};
}

Engine::Vec3 ToVector3f(ClipperLib::IntPoint p) {
    const Engine::Vec2 v = ToVector2f(p);
    return {v.x, v.y, 0};
}

}  // namespace VectorEx
