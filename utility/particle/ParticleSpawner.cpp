/*
 * Plays particle effects on objects borrowed from one pool. Spawn takes a carrier from it and sets
 * up the carrier's spawner; Play has SpawnInstance borrow a copy of Template beneath the carrier,
 * restarts it and may schedule the return. DeSpawn restores the scale, removes added components
 * and gives the instance back, then the carrier too if Spawn made it. Scaling and fading work on
 * the lists and records that SpawnInstance fills and ReturnInstance empties.
 */
#include "utility/particle/ParticleSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/TypeBuilder.h"
#include "utility/particle/ParticleTypes.h"
#include "utility/particle/RealTimeParticle.h"
#include "utility/particle/RewindParticle.h"
#include "utility/pool/PoolManager.h"
#include "utility/render/ParticleExtension.h"
#include "utility/scene/NodeExtension.h"

#include <cmath>
#include <memory>

namespace Orlo::Particle {

namespace {

/// The carrier template, looked up once: the resource when there is one (its load logs a
/// missing one), else a bare carrier made once. Forgotten when the resource cache is cleared,
/// which frees the resource.
const Engine::SceneObject*& CachedCarrier() {
    static const Engine::SceneObject* carrier = nullptr;
    return carrier;
}

const Engine::SceneObject& Carrier() {
    const Engine::SceneObject*& cached = CachedCarrier();
    if (cached) return *cached;
    // Runs once in the program, so repeated cache clears do not add further clearers.
    static const bool clearerAdded = [] {
        Engine::Resources::AddCacheClearer([] { CachedCarrier() = nullptr; });
        return true;
    }();
    (void)clearerAdded;
    RegisterParticleTypes();
    if (const Engine::Template* t = Engine::Resources::LoadTemplate(ParticleSpawner::CarrierPath)) {
        cached = &t->Prototype();
        return *cached;
    }
    // Outlives a cache clear: the next call tries the resource again and can fall back to this
    // same object.
    static const std::unique_ptr<Engine::SceneObject> builtIn = [] {
        auto o = Engine::SceneObject::CreateDetached(ParticleSpawner::CarrierPath);
        o->AddComponent<ParticleSpawner>();
        return o;
    }();
    cached = builtIn.get();
    return *cached;
}

// Only a component created here is noted in `added`; one the effect already had stays on it when
// ReturnInstance destroys the noted ones.
template <typename T>
T& AddedBy(Engine::SceneObject& instance, std::vector<Engine::Ref<Engine::Component>>& added) {
    if (T* c = instance.GetComponent<T>()) return *c;
    T& c = instance.AddComponent<T>();
    added.emplace_back(&c);
    return c;
}

}  // namespace

Pool::EntityPool* ParticleSpawner::EffectPool() {
    // Looked up each time, never kept: clearing the manager ends its pools.
    Pool::PoolManager* manager = Pool::PoolManager::Get();
    return manager ? &(*manager)[PoolName] : nullptr;
}

ParticleSpawner* ParticleSpawner::Spawn(const Engine::SceneObject& particle, Engine::Transform* parent,
                                        Engine::Vec3 position, float duration, bool autoPlay, bool autoDeSpawn,
                                        bool realTime) {
    Pool::EntityPool* pool = EffectPool();
    if (!pool) return nullptr;
    const Engine::SceneObject& carrier = Carrier();
    if (!carrier.GetComponent<ParticleSpawner>()) {
        Engine::Log::Errorf("ParticleSpawner::Spawn: the template '{}' has no ParticleSpawner", CarrierPath);
        return nullptr;
    }
    Engine::SceneObject& object = pool->Spawn(carrier, parent, {});
    auto* spawner = object.GetComponent<ParticleSpawner>();
    if (!spawner) return nullptr;
    spawner->Template = const_cast<Engine::SceneObject*>(&particle);
    spawner->Duration = duration;
    spawner->AutoPlay = autoPlay;
    spawner->RealTime = realTime;
    spawner->AutoDeSpawn = autoDeSpawn;
    // Marks the carrier as borrowed, so DeSpawn gives it back along with the effect.
    spawner->m_AutoDeSpawnSpawner = true;
    spawner->GetTransform().SetPosition(position);
    // Comes last, as Play reads the fields set above.
    if (autoPlay) spawner->Play();
    return spawner;
}

void ParticleSpawner::SpawnInstance() {
    if (m_Instance) return;
    Engine::SceneObject* source = Template.Get();
    Pool::EntityPool* pool = EffectPool();
    if (!source || !pool) return;
    Engine::SceneObject& instance = pool->Spawn(*source, &GetTransform(), {});
    // Set before AdapterScale runs below: an effect without particle systems leaves no scale
    // records, so AdapterScale calls back into this method, and the check at the top ends that
    // second call.
    m_Instance = &instance;
    Extension::NodeExtension::ResetLocal(instance.GetTransform());

    m_Particles.clear();
    m_Renderers.clear();
    m_Trails.clear();
    m_Lines.clear();
    for (auto* c : instance.GetComponentsInChildren<Engine::ParticleSystem>()) m_Particles.emplace_back(c);
    for (auto* c : instance.GetComponentsInChildren<Engine::Renderer>()) m_Renderers.emplace_back(c);
    for (auto* c : instance.GetComponentsInChildren<Engine::TrailRenderer>()) m_Trails.emplace_back(c);
    for (auto* c : instance.GetComponentsInChildren<Engine::LineRenderer>()) m_Lines.emplace_back(c);

    // A Duration of about zero means the length is measured from the effect itself.
    m_ParticleDuration = std::abs(Duration) < 1e-6f ? Extension::ParticleExtension::GetParticleDuration(instance)
                                                    : Duration;
    if (RealTime) AddedBy<RealTimeParticle>(instance, m_Added).Load(true);
    if (Rewind) AddedBy<RewindParticle>(instance, m_Added).Load(true);

    // Records of this instance's systems: a pooled instance may differ from the last one.
    m_ScaleRecords.clear();
    for (const auto& ps : m_Particles)
        if (ps) m_ScaleRecords.push_back({&ps->GetTransform(), ps->GetTransform().LocalScale()});
    AdapterScale();
    // Left off until Play switches it on; SetScale can also bring an instance here without playing
    // it.
    instance.SetActive(false);
}

void ParticleSpawner::Play() {
    if (!Template) return;
    SpawnInstance();
    Engine::SceneObject* instance = m_Instance.Get();
    if (!instance) return;
    if (!Owner().ActiveSelf()) Owner().SetActive(true);
    instance->GetTransform().SetLocalPosition({});
    // Off and then on, so that a replay gets a fresh enable even when the instance is already
    // active.
    instance->SetActive(false);
    instance->SetActive(true);
    if (m_ParticleDuration > 0 && AutoDeSpawn && IsActiveAndEnabled()) {
        // A replay drops the earlier return, which would otherwise cut it short. With a Duration
        // of 2 the effect goes back after 2.1.
        Cancel(m_DeSpawnCall);
        m_DeSpawnCall = Invoke([this] { DeSpawn(); }, m_ParticleDuration + 0.1f);
    }
}

void ParticleSpawner::Stop() {
    Cancel(m_DeSpawnCall);
    DeSpawn();
}

void ParticleSpawner::ReturnInstance() {
    Engine::SceneObject* instance = m_Instance.Get();
    m_Instance.Reset();
    // The instance goes back as it came: unscaled and without the components added here.
    for (const ScaleRecord& r : m_ScaleRecords)
        if (Engine::Transform* t = r.Target.Get()) t->SetLocalScale(r.BeginScale);
    // Destroyed at once, so they are gone before the pool can hand the object out again.
    for (const auto& c : m_Added)
        if (Engine::Component* added = c.Get()) Engine::SceneObject::DestroyNow(added);
    m_Added.clear();
    m_ScaleRecords.clear();
    m_Particles.clear();
    m_Renderers.clear();
    m_Trails.clear();
    m_Lines.clear();
    Pool::EntityPool* pool = EffectPool();
    if (instance && pool && pool->IsLive(instance)) pool->DeSpawn(instance);
}

void ParticleSpawner::DeSpawn() {
    // Giving back the owner can switch it off and bring in OnDisable; the flag keeps a second
    // return from starting or being posted.
    if (m_Returning) return;
    m_Returning = true;
    Cancel(m_DeSpawnCall);
    Cancel(m_FadeCall);
    ReturnInstance();
    // A spawner not made by Spawn keeps its Template and can play again; a borrowed carrier
    // forgets the effect before its next use.
    if (m_AutoDeSpawnSpawner) {
        Template.Reset();
        m_AutoDeSpawnSpawner = false;
        Pool::EntityPool* pool = EffectPool();
        if (pool && pool->IsLive(&Owner())) pool->DeSpawn(&Owner());
    }
    m_Returning = false;
}

void ParticleSpawner::Clear() {
    for (const auto& ps : m_Particles)
        if (ps) ps->Clear(true);
}

void ParticleSpawner::ClearTrail() {
    for (const auto& t : m_Trails)
        if (t) t->Clear();
    for (const auto& l : m_Lines)
        if (l) l->SetPositionCount(0);
}

void ParticleSpawner::FadeIn(float time) {
    // Cleared before Play, so that this Play schedules no return.
    AutoDeSpawn = false;
    Play();
    Cancel(m_FadeCall);
    if (!IsActiveAndEnabled()) return;
    // There is no gradual change: emission is switched on in one step after `time`. The id is
    // shared with FadeOut, so either replaces the other's pending call.
    m_FadeCall = Invoke(
        [this] {
            for (const auto& ps : m_Particles)
                if (ps) ps->Settings().EmissionEnabled = true;
        },
        time);
}

void ParticleSpawner::FadeOut(float time) {
    if (m_Particles.empty() || !IsActiveAndEnabled()) return;
    Cancel(m_FadeCall);
    m_FadeCall = Invoke(
        [this] {
            for (const auto& ps : m_Particles)
                if (ps) ps->Settings().EmissionEnabled = false;
        },
        time);
}

void ParticleSpawner::SetScale(float scale) {
    ScaleValue = scale;
    // Reset because AdapterScale multiplies the two settings together.
    ScaleVector = Engine::Vec3::One();
    AdapterScale();
}

void ParticleSpawner::SetScale(Engine::Vec3 scale) {
    ScaleVector = scale;
    ScaleValue = 1;
    AdapterScale();
}

// Works from the recorded scales, not the current ones, so repeats do not pile up: a start of 2
// with SetScale(3) gives 6 however often it is called.
void ParticleSpawner::AdapterScale() {
    if (m_ScaleRecords.empty()) SpawnInstance();
    for (const ScaleRecord& r : m_ScaleRecords)
        if (Engine::Transform* t = r.Target.Get())
            t->SetLocalScale(Engine::Vec3{r.BeginScale.x * ScaleVector.x, r.BeginScale.y * ScaleVector.y,
                                          r.BeginScale.z * ScaleVector.z} *
                             ScaleValue);
}

void ParticleSpawner::OnEnable() {
    // Clear handles what an earlier play left; Play precedes ClearTrail because it can fill the
    // trail and line lists.
    if (AutoClear) Clear();
    if (AutoPlay) Play();
    if (ClearTrailOnEnable) ClearTrail();
}

void ParticleSpawner::OnDisable() {
    if (ClearTrailOnEnable) ClearTrail();
    if (m_Returning || (!m_Instance && !m_AutoDeSpawnSpawner)) return;
    // The scheduled return dies with this behaviour, so the effect would stay out of its pool
    // for good. The hierarchy is mid-walk now: return at the next frame instead.
    Engine::Ref<ParticleSpawner> self(this);
    Engine::MainThreadQueue::Main().Post([self] {
        // By now the spawner may be destroyed or enabled again; in either case nothing is
        // returned.
        if (ParticleSpawner* s = self.Get(); s && !s->IsActiveAndEnabled()) s->DeSpawn();
    });
}

void ParticleSpawner::Cancel(Engine::InvokeId& id) {
    if (id) CancelInvoke(id);
    id = {};
}

// The strings are the described names, independent of the member names. Template and the run-time
// state are not among them.
void ParticleSpawner::Describe(Engine::TypeBuilder<ParticleSpawner>& b) {
    b.Base<Engine::Behaviour>()
        .Field("duration", &ParticleSpawner::Duration)
        .Field("realTime", &ParticleSpawner::RealTime)
        .Field("autoPlay", &ParticleSpawner::AutoPlay)
        .Field("autoClear", &ParticleSpawner::AutoClear)
        .Field("autoDeSpawn", &ParticleSpawner::AutoDeSpawn)
        .Field("rewind", &ParticleSpawner::Rewind)
        .Field("scaleVector", &ParticleSpawner::ScaleVector)
        .Field("scaleValue", &ParticleSpawner::ScaleValue)
        .Field("clearTrailOnEnable", &ParticleSpawner::ClearTrailOnEnable);
}

}  // namespace Orlo::Particle
