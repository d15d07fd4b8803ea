/*
 * Hands out copies of a source object and takes them back for reuse. Spawn prefers an idle
 * instance to a new copy and records it as live; DeSpawn moves it to the idle queue or destroys
 * it. m_Spawn and m_LiveSlots must agree, so code that shifts entries of m_Spawn has to renumber
 * the slots, as RemoveHoles does.
 */
#include "utility/pool/EntityPoolList.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace Orlo::Pool {

Engine::SceneObject& EntityPoolList::Spawn(const Engine::SceneObject& source, Engine::Transform* parent,
                                           Engine::Vec3 position, const SpawnCallback& onSpawn) {
    Engine::SceneObject* instance = m_DeSpawn.PopFront();
    if (!instance) {
        DropDead();
        instance = Engine::Instantiate(source, position, Engine::Quat::Identity(), parent);
        // No instance is idle at this point, so the live count gives the number: with three live,
        // the copy ends in _4. Numbers can recur once instances have been destroyed.
        instance->SetName(source.Name() + "_" + std::to_string(SpawnInstancesCount() + 1));
        if (!parent && m_Parent) instance->GetTransform().SetParent(m_Parent.Get(), false);
    } else if (parent && instance->GetTransform().Parent() != parent) {
        instance->GetTransform().SetParent(parent, false);
    }
    Engine::Transform& t = instance->GetTransform();
    if (parent) t.SetLocalPosition(position);
    else t.SetPosition(position);
    t.SetLocalScale(Engine::Vec3::One());
    t.SetLocalRotation(Engine::Quat::Identity());
    // Recorded as live before its hooks run, so an OnEnable that returns it finds it here.
    const std::uint32_t slot = instance->Handle().Index;
    // Growing to at least double avoids a resize per spawn as slots rise: slot 9 with size 4 gives
    // 10, slot 10 with size 10 gives 20.
    if (slot >= m_LiveSlots.size()) m_LiveSlots.resize(std::max<std::size_t>(slot + 1, m_LiveSlots.size() * 2), 0);
    m_Spawn.emplace_back(instance);
    m_LiveSlots[slot] = static_cast<std::uint32_t>(m_Spawn.size());
    const Engine::Ref<Engine::SceneObject> ref(instance);
    instance->SetActive(true);
    if (onSpawn && ref) onSpawn(*ref);
    return *instance;
}

std::optional<std::size_t> EntityPoolList::LivePosition(Engine::ObjectHandle h) const {
    if (h.IsNull() || h.Index >= m_LiveSlots.size() || m_LiveSlots[h.Index] == 0) return std::nullopt;
    const std::size_t pos = m_LiveSlots[h.Index] - 1;
    // A slot number alone proves nothing, as it may be left from a destroyed instance; the entry
    // must still hold this very handle.
    if (pos >= m_Spawn.size() || m_Spawn[pos].Handle() != h) return std::nullopt;
    return pos;
}

bool EntityPoolList::IsLive(const Engine::SceneObject& instance) const {
    return LivePosition(instance.Handle()).has_value();
}

bool EntityPoolList::DeSpawn(Engine::SceneObject& instance, bool destroy) {
    const std::optional<std::size_t> pos = LivePosition(instance.Handle());
    if (!pos) {
        Engine::Log::Warningf("EntityPoolList::DeSpawn: '{}' is {} this pool; not returned", instance.Name(),
                              IsIdle(instance) ? "already idle in" : "not live in");
        return false;
    }
    // The live record goes before any hook can run, so a DeSpawn made while the instance is being
    // deactivated is refused rather than queued twice.
    m_Spawn[*pos].Reset();
    m_LiveSlots[instance.Handle().Index] = 0;
    ++m_Holes;
    CompactLive();
    if (destroy) {
        Engine::SceneObject::Destroy(&instance);
        return true;
    }
    m_DeSpawn.PushBack(instance);
    instance.GetTransform().SetParent(m_Parent.Get(), true);
    instance.SetActive(false);
    return true;
}

void EntityPoolList::DeSpawnAll(bool destroy) {
    // Re-reads the back of the list on each pass, because DeSpawn may compact it and hooks may
    // change it.
    while (true) {
        PopTrailingHoles();
        if (m_Spawn.empty()) break;
        if (Engine::SceneObject* o = m_Spawn.back().Get()) DeSpawn(*o, destroy);
        else m_Spawn.pop_back();  // destroyed from outside
    }
}

void EntityPoolList::PopTrailingHoles() {
    while (!m_Spawn.empty() && m_Spawn.back().Handle().IsNull()) {
        m_Spawn.pop_back();
        if (m_Holes > 0) --m_Holes;
    }
}

void EntityPoolList::CompactLive() {
    PopTrailingHoles();
    // Compaction walks the whole list, so it waits for more than 32 holes that also exceed half
    // the entries: 33 holes in 65 entries trigger it, 33 in 66 don't.
    if (m_Holes > 32 && m_Holes * 2 > m_Spawn.size()) RemoveHoles();
}

void EntityPoolList::RemoveHoles() {
    std::erase_if(m_Spawn, [](const auto& r) { return !r; });
    m_Holes = 0;
    for (std::size_t i = 0; i < m_Spawn.size(); ++i)
        m_LiveSlots[m_Spawn[i].Handle().Index] = static_cast<std::uint32_t>(i + 1);
}

void EntityPoolList::Clear(bool destroy) {
    if (destroy) {
        for (const auto& r : m_Spawn)
            if (Engine::SceneObject* o = r.Get()) Engine::SceneObject::Destroy(o);
        m_DeSpawn.ForEach([](Engine::SceneObject& o) { Engine::SceneObject::Destroy(&o); });
    }
    // Without destroy the instances live on outside the pool, and a later DeSpawn of one is
    // refused as not live.
    m_Spawn.clear();
    std::fill(m_LiveSlots.begin(), m_LiveSlots.end(), 0);
    m_Holes = 0;
    m_DeSpawn.Clear();
}

bool EntityPoolList::AutoDestroy() {
    DropDead();
    Engine::SceneObject* oldest = m_DeSpawn.PopFront();
    if (!oldest) return false;
    Engine::SceneObject::Destroy(oldest);
    return true;
}

int EntityPoolList::SpawnInstancesCount() const {
    return static_cast<int>(std::count_if(m_Spawn.begin(), m_Spawn.end(), [](const auto& r) { return bool(r); }));
}

std::vector<Engine::SceneObject*> EntityPoolList::Values() const {
    std::vector<Engine::SceneObject*> out;
    for (const auto& r : m_Spawn)
        if (Engine::SceneObject* o = r.Get()) out.push_back(o);
    return out;
}

void EntityPoolList::DropDead() {
    RemoveHoles();
    m_DeSpawn.DropDead();
}

}  // namespace Orlo::Pool
