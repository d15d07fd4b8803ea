#pragma once

#include "utility/pool/EntityPool.h"
#include "utility/singleton/MonoSingleton.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orlo::Pool {

/// The scene-wide owner of the named pools, on a hidden object kept across scene loads.
/// Each pool has a holder object named after it under the manager's object; every frame
/// the pools are trimmed in the order they were made.
class PoolManager final : public Orlo::Singleton::MonoSingleton<PoolManager> {
public:
    /// The running game's manager, made when there is none; null without a runtime. Unlike
    /// Ins, it also serves a later runtime of the process after an earlier one's manager went
    /// with its runtime (tests, the gallery's scenes each in a runtime of their own).
    static PoolManager* Get();
    /// The pool of that name, made with no cap and no timer when there is none.
    EntityPool& operator[](std::string_view poolName) { return CreatePool(poolName); }
    EntityPool& Default() { return (*this)["Default"]; }
    /// The pool of that name unchanged when it exists; otherwise a new one with its holder.
    EntityPool& CreatePool(std::string_view poolName, int maxInstances = -1, bool autoDestroy = false,
                           float autoDestroyInterval = 5.0f);
    /// Null when no pool has that name.
    EntityPool* Find(std::string_view poolName);
    /// Holder of the pool of that name, or null.
    Engine::Transform* Holder(std::string_view poolName) const;
    /// Clears every pool and forgets them all; with `destroy` their holders go too.
    void Clear(bool destroy = true);
    /// Preloads over frames on the manager's own scheduler, so the routine stops when the
    /// pools it fills are cleared.
    void PreLoadAsync(std::string_view poolName, const Engine::SceneObject* source, int count,
                      Engine::Transform* parent = nullptr, int yieldInterval = 10, SpawnCallback onSpawn = {});
    std::size_t PoolCount() const { return m_Pools.size(); }
    const std::string& PoolName(std::size_t index) const { return m_Pools.at(index).Name; }

private:
    void OnFrame() override;

    struct Named {
        std::string Name;
        Engine::Ref<Engine::Transform> Holder;
        std::unique_ptr<EntityPool> Pool;
    };
    std::vector<Named> m_Pools;  // in order of creation: the order of trimming
};

}  // namespace Orlo::Pool
