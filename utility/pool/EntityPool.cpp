/*
 * Keeps one EntityPoolList per source object and routes spawns and returns to it. Spawning goes
 * through operator[], which finds or makes the list by the source's handle; a return knows just
 * the instance, so it asks the lists in turn which one holds it. Preloading is built from the same
 * spawn and return calls, and Trim thins idle instances by cap and by timer.
 */
#include "utility/pool/EntityPool.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Orlo::Pool {

EntityPool::EntityPool(Engine::Transform* parent, int maxInstances, bool autoDestroy, float autoDestroyInterval)
    : m_Parent(parent) {
    Set(maxInstances, autoDestroy, autoDestroyInterval);
}

void EntityPool::Set(int maxInstances, bool autoDestroy, float autoDestroyInterval) {
    // Zero and -1 both leave the cap off, since Trim acts on positive caps; -5 is stored as -1.
    m_MaxInstances = std::clamp(maxInstances, -1, MaxInstancesLimit);
    m_AutoDestroy = autoDestroy;
    // NaN fails every comparison, so it takes the shortest interval rather than stopping the timer.
    m_AutoDestroyInterval = autoDestroyInterval >= MinAutoDestroyInterval
                                ? std::min(autoDestroyInterval, MaxAutoDestroyInterval)
                                : MinAutoDestroyInterval;
}

void EntityPool::SetParent(Engine::Transform* parent) {
    if (parent) m_Parent = parent;
}

EntityPoolList& EntityPool::operator[](const Engine::SceneObject& source) {
    const Engine::ObjectHandle h = source.Handle();
    for (Entry& e : m_Lists)
        if (e.Source == h) return *e.List;
    // The list sits behind a unique_ptr, so a reference returned earlier stays valid when m_Lists
    // grows and moves its entries.
    m_Lists.push_back({h, std::make_unique<EntityPoolList>(m_Parent.Get())});
    return *m_Lists.back().List;
}

std::vector<Engine::SceneObject*> EntityPool::SpawnList(const Engine::SceneObject& source, Engine::Transform* parent,
                                                        int count, const SpawnCallback& onSpawn) {
    std::vector<Engine::SceneObject*> out;
    for (int i = 0; i < count; ++i) out.push_back(&Spawn(source, parent, {}, onSpawn));
    return out;
}

bool EntityPool::DeSpawn(Engine::SceneObject* instance, bool destroy) {
    if (!instance) return false;
    for (Entry& e : m_Lists)
        if (e.List->IsLive(*instance)) return e.List->DeSpawn(*instance, destroy);
    // This second pass changes nothing: it tells a double return, which is logged, from an object
    // unknown to the pool, which is ignored silently.
    for (Entry& e : m_Lists)
        if (e.List->IsIdle(*instance)) {
            Engine::Log::Warningf("EntityPool::DeSpawn: '{}' was returned already; not returned again",
                                  instance->Name());
            return false;
        }
    return false;
}

void EntityPool::DeSpawnAll(bool destroy) {
    for (Entry& e : m_Lists) e.List->DeSpawnAll(destroy);
}

bool EntityPool::Contains(const Engine::SceneObject* instance) const {
    return instance && std::any_of(m_Lists.begin(), m_Lists.end(),
                                   [&](const Entry& e) { return e.List->Contains(*instance); });
}

bool EntityPool::IsLive(const Engine::SceneObject* instance) const {
    return instance && std::any_of(m_Lists.begin(), m_Lists.end(),
                                   [&](const Entry& e) { return e.List->IsLive(*instance); });
}

void EntityPool::Clear(bool destroy) {
    for (Entry& e : m_Lists) e.List->Clear(destroy);
}

void EntityPool::PreLoad(const Engine::SceneObject* source, int count, Engine::Transform* parent,
                         const SpawnCallback& onSpawn) {
    if (!source) return;
    // All are spawned before the first goes back: returning one at once would let the next Spawn
    // reuse it, and a count of 5 on an empty pool would yield a single instance. References are
    // held because a callback may destroy an instance.
    std::vector<Engine::Ref<Engine::SceneObject>> made;
    for (int i = 0; i < count; ++i) made.emplace_back(&Spawn(*source, parent, {}, onSpawn));
    for (const auto& r : made)
        if (Engine::SceneObject* o = r.Get()) DeSpawn(o);
}

namespace {

// Index 0 pauses whatever the interval. With 10 the pauses fall after 0, 10, 20; the test for a
// positive interval also keeps the modulo from dividing by zero.
bool PausesAfter(int index, int yieldInterval) {
    if (yieldInterval == -1 || index == 0) return true;
    return yieldInterval > 0 && index % yieldInterval == 0;
}

}  // namespace

Engine::Routine EntityPool::PreLoadAsync(const Engine::SceneObject* source, int count, Engine::Transform* parent,
                                         int yieldInterval, SpawnCallback onSpawn) {
    const Engine::Ref<Engine::SceneObject> held(const_cast<Engine::SceneObject*>(source));
    const Engine::Ref<Engine::Transform> heldParent(parent);
    std::vector<Engine::Ref<Engine::SceneObject>> made;
    for (int i = 0; i < count; ++i) {
        // Checked on each pass because the source or the parent may be destroyed during a wait; a
        // null parent passed in from the start is accepted.
        if (!held || (parent && !heldParent)) co_return;
        made.emplace_back(&Spawn(*held, heldParent.Get(), {}, onSpawn));
        if (PausesAfter(i, yieldInterval)) co_await Engine::WaitForNextFrame{};
    }
    for (int i = 0; i < static_cast<int>(made.size()); ++i) {
        if (Engine::SceneObject* o = made[static_cast<std::size_t>(i)].Get()) DeSpawn(o);
        if (PausesAfter(i, yieldInterval)) co_await Engine::WaitForNextFrame{};
    }
}

void EntityPool::Trim(float deltaTime) {
    if (m_MaxInstances <= 0 && !m_AutoDestroy) return;
    if (m_AutoDestroy) m_Timer += deltaTime;
    for (Entry& e : m_Lists) {
        EntityPoolList& list = *e.List;
        if (m_MaxInstances > 0 && list.AllInstancesCount() > m_MaxInstances) list.AutoDestroy();
        if (m_AutoDestroy && m_Timer > m_AutoDestroyInterval && list.DeSpawnInstancesCount() > 0) {
            // Resetting inside the loop lets the timer trim one list at most per interval. While
            // nothing is idle the timer keeps running, so an instance returned late may go at the
            // next Trim.
            m_Timer = 0;
            list.AutoDestroy();
        }
    }
}

int EntityPool::SpawnCount() const {
    int n = 0;
    for (const Entry& e : m_Lists) n += e.List->SpawnInstancesCount();
    return n;
}

int EntityPool::DeSpawnCount() const {
    int n = 0;
    for (const Entry& e : m_Lists) n += e.List->DeSpawnInstancesCount();
    return n;
}

}  // namespace Orlo::Pool
