#include "game/gameplay/EffectController.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/scene/SceneObjectsPool.h"

void EffectController::Describe(Engine::TypeBuilder<EffectController>& b) {
    b.Base<Engine::Behaviour>().Field("Type", &EffectController::Type);
}

void EffectController::OnCreate() { m_PS = Owner().GetComponentInChildren<Engine::ParticleSystem>(true); }

void EffectController::OnEnable() {
    if (m_PS) StartRoutine(WatchParticles());
}

Engine::Routine EffectController::WatchParticles() {
    // The first look comes at the end of this frame, once the caller has placed the effect;
    // handing the object back from inside its own activation is not allowed.
    co_await Engine::WaitForEndOfFrame{};
    while (true) {
        Engine::ParticleSystem* ps = m_PS.Get();
        if (!ps) co_return;
        if (!ps->IsAlive(true)) {
            if (SceneObjectsPool* pool = SceneObjectsPool::Instance()) {
                pool->RecycleEffectObject(Type, &Owner());
            } else {
                Owner().SetActive(false);
            }
            co_return;
        }
        co_await Engine::WaitForNextFrame{};
    }
}
