/*
 * Keeps named entity pools in a vector that is searched by name, each paired with a holder object
 * under the manager. CreatePool is where entries are added, and PreLoadAsync goes through it as
 * well. Once a frame the pools are trimmed by the frame's time step, until Clear empties the
 * vector.
 */
#include "utility/pool/PoolManager.h"

#include "engine/core/Runtime.h"

namespace Orlo::Pool {

PoolManager* PoolManager::Get() {
    if (PoolManager* m = Ins()) return m;
    if (!Engine::Runtime::Current()) return nullptr;
    // A new manager ends the quitting state the last one left behind (see MonoSingleton).
    Engine::SceneObject::Create("PoolManager")->AddComponent<PoolManager>();
    return Ins();
}

EntityPool& PoolManager::CreatePool(std::string_view poolName, int maxInstances, bool autoDestroy,
                                    float autoDestroyInterval) {
    if (EntityPool* found = Find(poolName)) return *found;
    Engine::SceneObject* holder = Engine::SceneObject::Create(std::string(poolName), &GetTransform());
    auto pool = std::make_unique<EntityPool>(&holder->GetTransform(), maxInstances, autoDestroy, autoDestroyInterval);
    m_Pools.push_back({std::string(poolName), &holder->GetTransform(), std::move(pool)});
    // The pool lives on the heap, so this reference stays good when m_Pools grows. It ends with
    // Clear.
    return *m_Pools.back().Pool;
}

EntityPool* PoolManager::Find(std::string_view poolName) {
    for (Named& n : m_Pools)
        if (n.Name == poolName) return n.Pool.get();
    return nullptr;
}

Engine::Transform* PoolManager::Holder(std::string_view poolName) const {
    for (const Named& n : m_Pools)
        if (n.Name == poolName) return n.Holder.Get();
    return nullptr;
}

void PoolManager::Clear(bool destroy) {
    // Must come first: a preload routine left running would go on filling a pool that is destroyed
    // below.
    StopAllRoutines();
    for (Named& n : m_Pools) n.Pool->Clear(destroy);
    // Holders go after their pools have been cleared. One that is already destroyed gives null and
    // is passed over.
    if (destroy)
        for (Named& n : m_Pools)
            if (Engine::Transform* h = n.Holder.Get()) Engine::SceneObject::Destroy(&h->Owner());
    m_Pools.clear();
}

void PoolManager::PreLoadAsync(std::string_view poolName, const Engine::SceneObject* source, int count,
                               Engine::Transform* parent, int yieldInterval, SpawnCallback onSpawn) {
    // An unknown name gets a new pool here, with CreatePool's defaults of no cap and no timer.
    StartRoutine(CreatePool(poolName).PreLoadAsync(source, count, parent, yieldInterval, std::move(onSpawn)));
}

void PoolManager::OnFrame() {
    // Read once, so every pool is given the same step in a frame.
    const float delta = Engine::Runtime::Get().GetTime().DeltaTime();
    for (Named& n : m_Pools) n.Pool->Trim(delta);
}

}  // namespace Orlo::Pool
