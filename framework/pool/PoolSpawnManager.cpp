/*
 * Routes each spawn to the pool of its template and each return to the pool named in the
 * instance's PoolObj tag. Pools live on holder objects under the root and are found by template
 * handle. The tag's IsActive flag tells an instance that is out from a parked one, which keeps an
 * object from being parked twice.
 */
#include "framework/pool/PoolSpawnManager.h"

#include "engine/core/SceneObject.h"
#include "framework/pool/Pool.h"
#include "framework/pool/PoolObj.h"

namespace Vesk {

Engine::SceneObject& PoolSpawnManager::Root() {
    if (Engine::SceneObject* root = m_Root.Get()) return *root;
    Engine::SceneObject* root = Engine::SceneObject::Create("PoolRoot");
    Engine::SceneObject::KeepAcrossLoads(root);
    root->GetTransform().SetLocalScale({1, 1, 1});
    m_Root = Engine::Ref<Engine::SceneObject>(root);
    m_PoolTemplates.clear();  // the pools went with the old root
    return *root;
}

Pool* PoolSpawnManager::PoolOf(const Engine::SceneObject& templateObject) const {
    auto it = m_PoolTemplates.find(templateObject.Handle());
    return it == m_PoolTemplates.end() ? nullptr : it->second.Get();
}

Engine::SceneObject* PoolSpawnManager::Spawn(const Engine::SceneObject* templateObject, Engine::Transform* parent) {
    if (!templateObject) return nullptr;
    // Root comes before the lookup because remaking the root clears the table; looked up earlier,
    // a pool could belong to the old root.
    Engine::SceneObject& root = Root();
    Pool* pool = PoolOf(*templateObject);
    // Null means no entry or a pool since destroyed; in the second case the assignment below
    // replaces the dead entry.
    if (!pool) {
        Engine::SceneObject* holder = Engine::SceneObject::Create(templateObject->Name(), &root.GetTransform());
        holder->GetTransform().SetLocalScale({1, 1, 1});
        holder->GetTransform().SetLocalPosition({0, 0, 0});
        pool = &holder->AddComponent<Pool>();
        pool->Init(*templateObject);
        m_PoolTemplates[templateObject->Handle()] = Engine::Ref<Pool>(pool);
    }
    Engine::SceneObject* instance = pool->Spawn(parent);
    if (!instance) return nullptr;
    PoolObj* tag = instance->GetComponent<PoolObj>();
    if (!tag) tag = &instance->AddComponent<PoolObj>();
    tag->FromPool = Engine::Ref<Pool>(pool);
    tag->IsActive = true;
    return instance;
}

void PoolSpawnManager::DeSpawn(Engine::SceneObject* obj) {
    if (!obj || !obj->IsAlive()) return;
    obj->GetTransform().SetParent(nullptr, false);
    PoolObj* tag = obj->GetComponent<PoolObj>();
    Pool* pool = tag ? tag->FromPool.Get() : nullptr;
    // A second DeSpawn of a parked instance ends here, as its flag is already false. The pool's
    // Ref to it then reads null, and Pool::Spawn drops it.
    if (!tag || !tag->IsActive || !pool) {
        Engine::SceneObject::Destroy(obj);
        return;
    }
    // Cleared before the handlers run, so an OnDespawn that calls DeSpawn again takes the destroy
    // path and the pool then does not park the object.
    tag->IsActive = false;
    pool->DeSpawn(*obj);
}

}  // namespace Vesk
