#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"
#include "utility/pool/IdleQueue.h"
#include "utility/pool/SpawnCallback.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Orlo::Pool {

/// The instances of one template: live ones (handed out, oldest first) and idle ones
/// (returned and inactive, oldest returned first). Every count is read off these two lists;
/// an instance destroyed from outside drops out of them.
class EntityPoolList {
public:
    EntityPoolList() = default;
    /// `parent` holds idle instances and new ones spawned without a parent.
    explicit EntityPoolList(Engine::Transform* parent) : m_Parent(parent) {}

    /// The oldest idle instance, or a new copy of `source` named "<name>_<n>"; placed at
    /// `position` (local under `parent`, else world), scale 1, no rotation, active, live.
    Engine::SceneObject& Spawn(const Engine::SceneObject& source, Engine::Transform* parent = nullptr,
                               Engine::Vec3 position = {}, const SpawnCallback& onSpawn = {});
    /// The instance's T (null when it has none); `onSpawn` gets that component.
    template <typename T, typename Fn = std::nullptr_t>
    T* Spawn(const Engine::SceneObject& source, Engine::Transform* parent, Engine::Vec3 position, Fn&& onSpawn = nullptr) {
        T* c = Spawn(source, parent, position).template GetComponent<T>();
        if constexpr (!std::is_same_v<std::decay_t<Fn>, std::nullptr_t>)
            if (c && onSpawn) onSpawn(*c);
        return c;
    }

    /// Takes a live instance back: idle under the holder (world placement kept) and inactive,
    /// or destroyed with `destroy`. An instance that is not live here is refused and logged:
    /// returning one twice never makes a second idle entry.
    bool DeSpawn(Engine::SceneObject& instance, bool destroy = false);
    template <typename T>
    bool DeSpawn(T* component, bool destroy = false) {
        return component ? DeSpawn(component->Owner(), destroy) : false;
    }
    /// Returns every live instance, newest first.
    void DeSpawnAll(bool destroy = false);
    /// Live or idle here.
    bool Contains(const Engine::SceneObject& instance) const { return IsLive(instance) || IsIdle(instance); }
    bool IsLive(const Engine::SceneObject& instance) const;
    bool IsIdle(const Engine::SceneObject& instance) const { return m_DeSpawn.Contains(instance); }
    /// Forgets every instance, destroying them first with `destroy` (live, then idle).
    void Clear(bool destroy = true);
    /// The trimming step: destroys the oldest idle instance. Live instances belong to their
    /// caller and are never destroyed here. False when no instance is idle.
    bool AutoDestroy();

    int SpawnInstancesCount() const;
    int DeSpawnInstancesCount() const { return static_cast<int>(m_DeSpawn.LiveCount()); }
    int AllInstancesCount() const { return SpawnInstancesCount() + DeSpawnInstancesCount(); }
    /// The live instances, oldest first.
    std::vector<Engine::SceneObject*> Values() const;
    Engine::Transform* Parent() const { return m_Parent.Get(); }

private:
    void DropDead();
    /// Removes the holes that returns leave in the live list once they outnumber the rest.
    void CompactLive();
    void PopTrailingHoles();
    /// Removes every empty or destroyed entry and renumbers the positions.
    void RemoveHoles();
    /// The live list's position of the instance behind `h`, if it is live here.
    std::optional<std::size_t> LivePosition(Engine::ObjectHandle h) const;

    Engine::Ref<Engine::Transform> m_Parent;
    // Live instances in the order handed out. A return leaves an empty entry (compacted
    // later), so positions hold and a return finds its entry at once through m_LiveSlots.
    std::vector<Engine::Ref<Engine::SceneObject>> m_Spawn;
    std::vector<std::uint32_t> m_LiveSlots;  // by handle slot: position in m_Spawn + 1, 0 for none
    std::size_t m_Holes = 0;
    IdleQueue m_DeSpawn;
};

}  // namespace Orlo::Pool
