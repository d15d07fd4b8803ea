#pragma once

namespace Vesk {

/// For components on pooled objects: told when their object is handed out and parked.
class ISpawnAble {
public:
    virtual ~ISpawnAble() = default;
    virtual void OnSpawn() = 0;
    virtual void OnDespawn() = 0;
};

}  // namespace Vesk
