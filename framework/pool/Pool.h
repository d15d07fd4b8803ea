#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace Vesk {

/// Parked instances of one template, on the pool's own object; the last parked is reused first.
class Pool : public Engine::Behaviour {
public:
    void Init(const Engine::SceneObject& templateObject);
    const Engine::SceneObject* Template() const { return m_Template.Get(); }

    /// A parked instance that still lives (destroyed ones, pending or done, are dropped), or a
    /// new one; moved under `parent`, activated when the template is active, told OnSpawn.
    /// Null when the template is gone.
    Engine::SceneObject* Spawn(Engine::Transform* parent);
    /// Tells the object OnDespawn, deactivates it and parks it under the pool.
    void DeSpawn(Engine::SceneObject& obj);
    std::size_t ParkedCount() const { return m_Parked.size(); }

private:
    Engine::Ref<Engine::SceneObject> m_Template;
    std::vector<Engine::Ref<Engine::SceneObject>> m_Parked;
};

}  // namespace Vesk
