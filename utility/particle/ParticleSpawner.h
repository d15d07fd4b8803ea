#pragma once

#include "engine/animation/ParticleSystem.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

#include <vector>

namespace Orlo::Pool {
class EntityPool;
}

namespace Orlo::Particle {

/// A pooled carrier that plays one pooled instance of an effect template: restarts it on
/// demand, scales it, fades its emission, and returns the effect (and itself, when it was
/// taken through the static Spawn) to the "Effect" pool once the effect has run its course.
///
/// Everything the spawner does to an instance it undoes when the instance goes back: the
/// components it added come off, and scale records belong to that instance alone. An effect
/// whose spawner is deactivated is returned at the next frame (the scheduled return would
/// never run).
class ParticleSpawner final : public Engine::Behaviour {
public:
    /// The resource path of the carrier template (an object with a ParticleSpawner).
    static constexpr const char* CarrierPath = "ParticleSpawner";
    static constexpr const char* PoolName = "Effect";

    /// Takes a carrier from the pool under `parent`, puts it at world `position`, sets its
    /// effect and plays it with `autoPlay`. `duration` 0 works it out from the effect.
    static ParticleSpawner* Spawn(const Engine::SceneObject& particle, Engine::Transform* parent, Engine::Vec3 position,
                                  float duration = 0, bool autoPlay = true, bool autoDeSpawn = true,
                                  bool realTime = false);
    /// The pool every spawner takes its effects and carriers from; null without a runtime.
    static Pool::EntityPool* EffectPool();

    // Settings (templates set them; the static Spawn sets Template, Duration, AutoPlay,
    // AutoDeSpawn and RealTime).
    Engine::Ref<Engine::SceneObject> Template;
    float Duration = 0;
    bool RealTime = false;
    bool AutoPlay = false;
    bool AutoClear = true;
    bool AutoDeSpawn = true;
    bool Rewind = false;
    Engine::Vec3 ScaleVector = Engine::Vec3::One();
    float ScaleValue = 1;
    bool ClearTrailOnEnable = true;

    /// Makes the effect instance when there is none (inactive, scaled).
    void SpawnInstance();
    /// Restarts the effect; schedules its return after its duration + 0.1 s with AutoDeSpawn.
    void Play();
    /// Cancels the scheduled return, then returns at once.
    void Stop();
    /// Returns the effect (and the carrier, when it came through the static Spawn).
    void DeSpawn();
    void Clear();
    void ClearTrail();
    /// Plays without the automatic return and switches emission on after `time`.
    void FadeIn(float time = 0);
    /// Switches emission off after `time`.
    void FadeOut(float time = 0);
    void SetScale(float scale);
    void SetScale(Engine::Vec3 scale);
    /// Applies ScaleVector × ScaleValue over each system's scale at the time the instance was made.
    void AdapterScale();
    void Reset() {
        ScaleVector = Engine::Vec3::One();
        ScaleValue = 1;
    }

    Engine::SceneObject* Instance() const { return m_Instance.Get(); }
    const std::vector<Engine::Ref<Engine::ParticleSystem>>& Particles() const { return m_Particles; }
    float ParticleDuration() const { return m_ParticleDuration; }
    bool AutoDeSpawnParticleSpawner() const { return m_AutoDeSpawnSpawner; }
    std::size_t ScaleRecordCount() const { return m_ScaleRecords.size(); }

    static void Describe(Engine::TypeBuilder<ParticleSpawner>& b);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct ScaleRecord {
        Engine::Ref<Engine::Transform> Target;
        Engine::Vec3 BeginScale = Engine::Vec3::One();
    };

    void ReturnInstance();
    void Cancel(Engine::InvokeId& id);

    bool m_AutoDeSpawnSpawner = false;
    Engine::Ref<Engine::SceneObject> m_Instance;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_Particles;
    std::vector<Engine::Ref<Engine::Renderer>> m_Renderers;
    std::vector<Engine::Ref<Engine::TrailRenderer>> m_Trails;
    std::vector<Engine::Ref<Engine::LineRenderer>> m_Lines;
    std::vector<ScaleRecord> m_ScaleRecords;             // of the current instance only
    std::vector<Engine::Ref<Engine::Component>> m_Added;  // put on the instance by this spawner
    float m_ParticleDuration = 0;
    Engine::InvokeId m_FadeCall, m_DeSpawnCall;
    bool m_Returning = false;
};

}  // namespace Orlo::Particle
