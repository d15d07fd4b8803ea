#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/pool/Pool.h"

namespace Vesk {

/// On every spawned instance: the pool it came from, and whether it is out.
class PoolObj : public Engine::Behaviour {
public:
    Engine::Ref<Pool> FromPool;
    bool IsActive = false;
};

}  // namespace Vesk
