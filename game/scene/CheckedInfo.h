/*
 * Pairs a distance with a handle to a transform, zero and empty by default.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

struct CheckedInfo {
    float Distance = 0.0f;
    Engine::Ref<Engine::Transform> Trans;
};
