#pragma once

// Internal to engine/physics (its .cpp files only): our math types to Bullet's and back.

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>

namespace Engine::PhysicsDetail {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace Engine::PhysicsDetail
