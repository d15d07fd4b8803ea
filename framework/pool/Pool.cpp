/*
 * Hands out instances of one template, from the parked list first and by cloning otherwise, and
 * takes them back. OnSpawn and OnDespawn handlers may destroy the object, so both paths hold a Ref
 * and test it after each handler. DeSpawn does not check that the object is out or came from here;
 * PoolSpawnManager settles that before calling.
 */
#include "framework/pool/Pool.h"

#include "engine/core/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "framework/pool/ISpawnAble.h"

namespace Vesk {

void Pool::Init(const Engine::SceneObject& templateObject) {
    m_Template = Engine::Ref<Engine::SceneObject>(const_cast<Engine::SceneObject*>(&templateObject));
}

Engine::SceneObject* Pool::Spawn(Engine::Transform* parent) {
    Engine::SceneObject* instance = nullptr;
    while (!instance && !m_Parked.empty()) {
        // A Ref reads null for an object destroyed or waiting for its destroy: never handed out.
        instance = m_Parked.back().Get();
        m_Parked.pop_back();
    }
    const Engine::SceneObject* source = m_Template.Get();
    // The template must still live only when a new instance has to be cloned.
    if (!instance) {
        if (!source) return nullptr;
        instance = Engine::Instantiate(*source);
        if (!instance) return nullptr;
    }
    Engine::Ref<Engine::SceneObject> held(instance);
    instance->GetTransform().SetParent(parent, false);
    if (source && source->ActiveSelf()) instance->SetActive(true);
    for (ISpawnAble* s : instance->GetComponentsInChildren<ISpawnAble>(true)) {
        s->OnSpawn();
        if (!held) return nullptr;  // a handler destroyed it
    }
    return held.Get();
}

void Pool::DeSpawn(Engine::SceneObject& obj) {
    Engine::Ref<Engine::SceneObject> held(&obj);
    for (ISpawnAble* s : obj.GetComponentsInChildren<ISpawnAble>(true)) {
        s->OnDespawn();
        if (!held) return;
    }
    // Deactivation comes after the handlers, so OnDespawn runs before the object is switched off
    // and moved under the pool.
    obj.SetActive(false);
    obj.GetTransform().SetParent(&GetTransform(), false);
    m_Parked.push_back(held);
}

}  // namespace Vesk
