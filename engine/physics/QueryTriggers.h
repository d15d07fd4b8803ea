#pragma once

#include <cstdint>

namespace Engine {

/// Whether one query reports trigger colliders.
enum class QueryTriggers : std::uint8_t {
    UseGlobal,  ///< follow PhysicsWorld::QueriesHitTriggers()
    Ignore,
    Collide,
};

}  // namespace Engine
