// The utility library's particle spawner: one-shot sparks played through the "Effect" pool.
// The left burst plays once and goes back to the pool after its 0.6 s; the right one is
// spawned again every 0.75 s; "Burst" adds one in the middle. The counts are the pool's.
#include "app/gallery/GalleryPage.h"
#include "app/gallery/GalleryScenes.h"
#include "app/gallery/GalleryUi.h"
#include "app/gallery/scenes/UtilitySceneKit.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "utility/particle/ParticleSpawner.h"
#include "utility/particle/ParticleTypes.h"
#include "utility/pool/PoolManager.h"

#include <memory>
#include <string>

namespace {

using Engine::MinMaxCurve;

constexpr Engine::Vec3 LeftSpot{-2.5f, 1.0f, 0}, RightSpot{2.5f, 1.0f, 0}, MiddleSpot{0, -3.0f, 0};
// Both count frames, not seconds: 45 frames make 0.75 s at 60 frames per second, and another frame
// rate changes the interval.
constexpr int RepeatFrames = 45, FirstRepeat = 100;

// Builds the template and hands its ownership to the caller. It is created detached because it is
// what Play gives to the spawner, not a burst to be shown itself.
std::unique_ptr<Engine::SceneObject> MakeSparks() {
    auto effect = Engine::SceneObject::CreateDetached("Sparks");
    auto& ps = effect->AddComponent<Engine::ParticleSystem>();
    Engine::ParticleSettings& s = ps.Settings();
    s.Looping = false;
    s.Duration = 0.6f;
    s.StartLifetime = 0.5f;
    s.StartSpeed = MinMaxCurve::Between(1.0f, 3.5f);
    s.StartSize = MinMaxCurve::Between(0.2f, 0.45f);
    // 120 a second over the 0.6 s duration is about 72 particles, so one burst stays well below
    // the cap of 200.
    s.RateOverTime = 120.0f;
    s.ShapeRadius = 0.15f;
    s.ShapeAngle = 35;
    s.GravityModifier = 0.4f;
    s.MaxParticles = 200;
    s.StartColor = {1.0f, 0.55f, 0.12f, 1};
    s.StartColorMax = {1.0f, 0.85f, 0.25f, 1};
    s.RandomStartColor = true;
    s.EndSizeMultiplier = 0.4f;
    return effect;
}

class SparkShow {
public:
    explicit SparkShow(Gallery::Page& page) {
        Orlo::Particle::RegisterParticleTypes();
        // Clear comes before the first Play, so the counts shown start from this page's own
        // bursts. The template and the stage must also exist by then, since Play dereferences
        // both.
        Orlo::Pool::PoolManager::Get()->Clear();
        m_Effect = MakeSparks();
        m_Stage = Engine::SceneObject::Create("Stage");
        Engine::SceneObject& c = page.Content();
        Gallery::Ui::TextButton(c, "Burst", {24, 160, 240, 72}, "Burst", [this] { Play(MiddleSpot); });
        m_Counts = &Gallery::Ui::Label(c, "Counts", {24, 60, 672, 60}, "", 24);
        Play(LeftSpot);
        page.EachFrame([this] { Tick(); });
    }

private:
    void Play(Engine::Vec3 where) { Orlo::Particle::ParticleSpawner::Spawn(*m_Effect, &m_Stage->GetTransform(), where); }

    void Tick() {
        ++m_Frame;
        // The repeats fall on frames 100, 145, 190 and so on. The first test is needed because a
        // negative remainder can be zero too: at frame 55, -45 % 45 is 0 and would fire early.
        if (m_Frame >= FirstRepeat && (m_Frame - FirstRepeat) % RepeatFrames == 0) Play(RightSpot);
        // The pool pointer can be null, in which case the label keeps its last text. The spawn
        // above has already run, so returning here skips no burst.
        const Orlo::Pool::EntityPool* pool = Orlo::Particle::ParticleSpawner::EffectPool();
        if (!pool) return;
        m_Counts->SetText("Effect pool: " + std::to_string(pool->SpawnCount()) + " out, " +
                          std::to_string(pool->DeSpawnCount()) + " waiting (carriers and sparks)");
    }

    std::unique_ptr<Engine::SceneObject> m_Effect;
    Engine::SceneObject* m_Stage = nullptr;
    Engine::Text* m_Counts = nullptr;
    int m_Frame = 0;
};

}  // namespace

namespace Gallery {

void AddParticleSpawnerScene(Catalog& catalog) {
    catalog.Add({"particle-spawner", "Particle spawner", "Sparks from the Effect pool, back in it after 0.6 s",
                 [](Page& page) { page.Keep<SparkShow>(page); }});
}

}  // namespace Gallery
