/*
 * Keeps an effect hidden until a trigger entry shows it, then disables the assigned collider until
 * Reset arms it again.
 */
#include "game/gameplay/ColliderTriggerEffectController.h"

#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"

void ColliderTriggerEffectController::Describe(Engine::TypeBuilder<ColliderTriggerEffectController>& b) {
    b.Base<Engine::Behaviour>()
        .Field("m_Effect", &ColliderTriggerEffectController::m_Effect)
        .Field("m_EffectCollider", &ColliderTriggerEffectController::m_EffectCollider);
}

void ColliderTriggerEffectController::OnCreate() {
    // Both references are optional; an unset one is skipped here and in the other methods.
    if (Engine::SceneObject* effect = m_Effect.Get()) effect->SetActive(false);
}

void ColliderTriggerEffectController::OnEnterTrigger(Engine::Collider&) {
    if (Engine::SceneObject* effect = m_Effect.Get()) effect->SetActive(true);
    // When this collider is the trigger volume itself, later entries go unnoticed until Reset.
    if (Engine::Collider* c = m_EffectCollider.Get()) c->SetEnabled(false);
}

void ColliderTriggerEffectController::Reset() {
    if (Engine::Collider* c = m_EffectCollider.Get()) c->SetEnabled(true);
    if (Engine::SceneObject* effect = m_Effect.Get()) effect->SetActive(false);
}
