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
    m_Spawn.emplace_back(instance);
    const Engine::Ref<Engine::SceneObject> ref(instance);
    instance->SetActive(true);
    if (onSpawn && ref) onSpawn(*ref);
    return *instance;
}

bool EntityPoolList::IsLive(const Engine::SceneObject& instance) const {
    const Engine::ObjectHandle h = instance.Handle();
    return std::any_of(m_Spawn.rbegin(), m_Spawn.rend(), [h](const auto& r) { return r.Handle() == h; });
}

bool EntityPoolList::DeSpawn(Engine::SceneObject& instance, bool destroy) {
    const Engine::ObjectHandle h = instance.Handle();
    auto it = std::find_if(m_Spawn.rbegin(), m_Spawn.rend(), [h](const auto& r) { return r.Handle() == h; });
    if (it == m_Spawn.rend()) {
        Engine::Log::Warningf("EntityPoolList::DeSpawn: '{}' is {} this pool; not returned", instance.Name(),
                              IsIdle(instance) ? "already idle in" : "not live in");
        return false;
    }
    m_Spawn.erase(std::next(it).base());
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
    while (!m_Spawn.empty()) {
        Engine::SceneObject* o = m_Spawn.back().Get();
        if (o) DeSpawn(*o, destroy);
        else m_Spawn.pop_back();
    }
}

void EntityPoolList::Clear(bool destroy) {
    if (destroy) {
        for (const auto& r : m_Spawn)
            if (Engine::SceneObject* o = r.Get()) Engine::SceneObject::Destroy(o);
        m_DeSpawn.ForEach([](Engine::SceneObject& o) { Engine::SceneObject::Destroy(&o); });
    }
    m_Spawn.clear();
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
    std::erase_if(m_Spawn, [](const auto& r) { return !r; });
    m_DeSpawn.DropDead();
}

}  // namespace Orlo::Pool
