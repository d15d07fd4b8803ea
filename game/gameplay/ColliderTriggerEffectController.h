#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

/// Reveals an effect object the first time something enters its trigger volume.
class ColliderTriggerEffectController : public Engine::Behaviour {
public:
    /// Armed again: collider on, effect hidden.
    void Reset();
    void ResetMesh() {}
    void ReplaceMesh() {}

    static void Describe(Engine::TypeBuilder<ColliderTriggerEffectController>& b);

protected:
    void OnCreate() override;
    void OnEnterTrigger(Engine::Collider& other) override;

private:
    Engine::Ref<Engine::SceneObject> m_Effect;
    Engine::Ref<Engine::Collider> m_EffectCollider;
};
