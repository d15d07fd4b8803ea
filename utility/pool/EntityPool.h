#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "utility/pool/EntityPoolList.h"

#include <memory>
#include <vector>

namespace Orlo::Pool {

/// One named pool: a list of instances per template, with an optional cap per template and
/// an optional timer that trims idle instances. Trimming only ever destroys idle instances.
class EntityPool {
public:
    static constexpr int MaxInstancesLimit = 99999;
    /// The shortest trimming interval. A smaller one, 0 included, is stored as this: at most
    /// one idle instance per interval of scaled time, and never more than one a frame.
    static constexpr float MinAutoDestroyInterval = 0.1f;
    static constexpr float MaxAutoDestroyInterval = 99999.0f;

    EntityPool() = default;
    /// `maxInstances` ≤ 0 means no cap; every setting is clamped as Set does.
    EntityPool(Engine::Transform* parent, int maxInstances, bool autoDestroy, float autoDestroyInterval);

    void Set(int maxInstances, bool autoDestroy, float autoDestroyInterval);
    /// Null is ignored; lists made before keep the holder they copied.
    void SetParent(Engine::Transform* parent);
    int MaxInstances() const { return m_MaxInstances; }
    bool AutoDestroy() const { return m_AutoDestroy; }
    float AutoDestroyInterval() const { return m_AutoDestroyInterval; }
    Engine::Transform* Parent() const { return m_Parent.Get(); }

    /// The list of `source`'s instances, made on first use.
    EntityPoolList& operator[](const Engine::SceneObject& source);

    Engine::SceneObject& Spawn(const Engine::SceneObject& source, Engine::Transform* parent = nullptr,
                               Engine::Vec3 position = {}, const SpawnCallback& onSpawn = {}) {
        return (*this)[source].Spawn(source, parent, position, onSpawn);
    }
    template <typename T, typename Fn = std::nullptr_t>
    T* Spawn(const Engine::SceneObject& source, Engine::Transform* parent = nullptr, Engine::Vec3 position = {},
             Fn&& onSpawn = nullptr) {
        return (*this)[source].template Spawn<T>(source, parent, position, std::forward<Fn>(onSpawn));
    }
    /// `count` new or reused instances at the origin; none for `count` ≤ 0.
    std::vector<Engine::SceneObject*> SpawnList(const Engine::SceneObject& source, Engine::Transform* parent = nullptr,
                                                int count = 1, const SpawnCallback& onSpawn = {});

    /// Returns a live instance to its list. One that is idle already is refused (logged);
    /// one this pool does not know is left as it is.
    bool DeSpawn(Engine::SceneObject* instance, bool destroy = false);
    template <typename T>
    bool DeSpawn(T* component, bool destroy = false) {
        return component ? DeSpawn(&component->Owner(), destroy) : false;
    }
    void DeSpawnAll(bool destroy = false);
    bool Contains(const Engine::SceneObject* instance) const;
    /// Handed out by this pool and not returned yet.
    bool IsLive(const Engine::SceneObject* instance) const;
    /// Clears every list and keeps the (empty) lists.
    void Clear(bool destroy = true);

    /// Makes `count` instances and returns them, so they wait idle in the order made.
    void PreLoad(const Engine::SceneObject* source, int count, Engine::Transform* parent = nullptr,
                 const SpawnCallback& onSpawn = {});
    /// The same over frames: after the instance of index i of either phase it waits a frame
    /// when i is a multiple of `yieldInterval` (-1: after every one; 0: after index 0 only).
    /// The source is held by reference: a source destroyed meanwhile ends the routine. The
    /// routine uses this pool: run it where it stops before the pool goes (PoolManager's
    /// PreLoadAsync runs it on the manager, whose Clear stops it).
    Engine::Routine PreLoadAsync(const Engine::SceneObject* source, int count, Engine::Transform* parent = nullptr,
                                 int yieldInterval = 10, SpawnCallback onSpawn = {});

    /// One frame of trimming: the cap removes one idle instance per list over it, and the
    /// timer one idle instance of the first list that has one once the interval has passed.
    void Trim(float deltaTime);

    int SpawnCount() const;
    int DeSpawnCount() const;
    int Count() const { return SpawnCount() + DeSpawnCount(); }
    std::size_t ListCount() const { return m_Lists.size(); }

private:
    struct Entry {
        Engine::ObjectHandle Source;
        std::unique_ptr<EntityPoolList> List;
    };

    Engine::Ref<Engine::Transform> m_Parent;
    int m_MaxInstances = -1;
    bool m_AutoDestroy = false;
    float m_AutoDestroyInterval = 5.0f;
    float m_Timer = 0.0f;
    std::vector<Entry> m_Lists;  // in order of first use: the order of searches and trimming
};

}  // namespace Orlo::Pool
