#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/gameplay/EffectType.h"

namespace Engine {
class ParticleSystem;
}

/// On every pooled effect: hands its object back to the pool once its particles are gone.
/// An effect without particles is never handed back.
class EffectController : public Engine::Behaviour {
public:
    EffectType Type = EffectType::BallPot;

    static void Describe(Engine::TypeBuilder<EffectController>& b);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    Engine::Routine WatchParticles();

    Engine::Ref<Engine::ParticleSystem> m_PS;
};
