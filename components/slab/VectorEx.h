#pragma once

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

#include <polyclipping/clipper.hpp>

#include <cstdint>

/// The slab's fixed point: world units × 100 000 in 64-bit integers, the polygon clipper's
/// own points. Conversions truncate toward zero, so a point and its mirror image stay mirrored.
namespace VectorEx {

inline constexpr float Float2Int64 = 100000.0f;

/// Throws Engine::OverflowError for a coordinate that is not finite or lies beyond the range
/// the clipper accepts (about ±4.6e13 world units).
ClipperLib::IntPoint ToVector2i(Engine::Vec2 v);
std::int64_t ToFixed(float v);
Engine::Vec2 ToVector2f(ClipperLib::IntPoint p);
/// z = 0.
Engine::Vec3 ToVector3f(ClipperLib::IntPoint p);

}  // namespace VectorEx
