/*
 * Plays pooled particle effects through simulated frames and checks when they start, scale, fade
 * and go back to the pool. A spawn takes two objects from one pool, a carrier holding the spawner
 * and an instance of the effect, and both must return exactly once. Time advances solely through
 * the fixture's frame helper, so the moments checked are fixed and lie on either side of an
 * expected event. Weak references are taken to instances before a return or a clear, so the object
 * can still be examined once its spawner has let go of it. The last two tests drive the rewind and
 * target components without a spawner.
 */
#include "engine/animation/ParticleSystem.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "tests/support/FrameStep.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RepoPaths.h"
#include "utility/particle/ParticleSpawner.h"
#include "utility/particle/ParticleTarget.h"
#include "utility/particle/ParticleTypes.h"
#include "utility/particle/RealTimeParticle.h"
#include "utility/particle/RewindParticle.h"
#include "utility/pool/PoolManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace ParticleSpawnerTests {

using namespace Orlo::Particle;
using Engine::ParticleSystem;
using Engine::SceneObject;
using Engine::Vec3;

/// An effect of two one-shot systems: the root lasting 2 s, a half-scale child lasting 1 s.
std::unique_ptr<SceneObject> MakeEffect(const char* name) {
    // The effect is built detached, so it acts as a template outside the scene. The child's scale
    // of 0.5 differs from the root's on purpose: it shows whether scaling respects what each part
    // started with.
    auto root = SceneObject::CreateDetached(name);
    auto settle = [](ParticleSystem& ps, float duration) {
        ps.Settings().Looping = false;
        ps.Settings().Duration = duration;
        ps.Settings().StartLifetime = 0.5f;
        ps.Settings().StartSpeed = 0.0f;
    };
    settle(root->AddComponent<ParticleSystem>(), 2.0f);
    auto child = SceneObject::CreateDetached("Sparks");
    child->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    // The child is finished before AdoptChild, because the move below leaves the local pointer
    // empty.
    settle(child->AddComponent<ParticleSystem>(), 1.0f);
    root->AdoptChild(std::move(child));
    return root;
}

class ParticleSpawnerTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the runtime, the effect and the stage
    // already exist when the types are registered.
    ParticleSpawnerTest() { RegisterParticleTypes(); }
    // The body runs before the members are destroyed, so the pools are emptied while the runtime
    // they live in still exists.
    ~ParticleSpawnerTest() override {
        if (auto* m = Orlo::Pool::PoolManager::Get()) m->Clear();
    }
    // Declared first, the runtime is built before the objects below and destroyed after them.
    Engine::Runtime runtime;
    std::unique_ptr<SceneObject> effect = MakeEffect("Burst");
    SceneObject* stage = SceneObject::Create("Stage");

    // Seconds become whole frames at 60 per second. Rounding matters: 0.7 s is meant to be 42
    // frames, and truncating a product slightly below 42 would lose one.
    void Seconds(float s) { runtime.RunFrames(static_cast<int>(std::lround(s * 60)), TestSupport::Frame); }
    Orlo::Pool::EntityPool& Pool() { return *ParticleSpawner::EffectPool(); }
};

TEST_F(ParticleSpawnerTest, AnEffectGoesBackToThePoolWithItsCarrierAfterItsDuration) {
    ParticleSpawner* s = ParticleSpawner::Spawn(*effect, &stage->GetTransform(), {3, 0, 0});
    ASSERT_NE(s, nullptr);
    // The root lasts 2 s and the child 1 s; the longer one decides, so the child does not cut the
    // effect short.
    EXPECT_FLOAT_EQ(s->ParticleDuration(), 2.0f);
    EXPECT_EQ(s->GetTransform().Position(), (Vec3{3, 0, 0}));
    Engine::Ref<SceneObject> instance(s->Instance());
    ASSERT_TRUE(instance);
    EXPECT_TRUE(instance->ActiveInHierarchy());
    EXPECT_TRUE(instance->GetComponent<ParticleSystem>()->IsPlaying());
    // At exactly 2 s the effect must still be live; the return is looked for within the following
    // 0.2 s.
    Seconds(2.0f);
    EXPECT_TRUE(Pool().IsLive(instance.Get()));
    Seconds(0.2f);
    EXPECT_FALSE(Pool().IsLive(instance.Get()));
    EXPECT_TRUE(Pool().Contains(instance.Get()));
    EXPECT_FALSE(instance->ActiveSelf());
    // The carrier is idle in the pool, not destroyed, so s can still be used to find its owner.
    EXPECT_FALSE(Pool().IsLive(&s->Owner()));
    EXPECT_EQ(Pool().SpawnCount(), 0);
    // One idle entry is the effect instance, the other its carrier.
    EXPECT_EQ(Pool().DeSpawnCount(), 2);
}

TEST_F(ParticleSpawnerTest, ASecondPlayRestartsAndPutsOffTheReturn) {
    ParticleSpawner* s = ParticleSpawner::Spawn(*effect, &stage->GetTransform(), {});
    Engine::Ref<SceneObject> instance(s->Instance());
    Seconds(1.5f);
    // The second play at 1.5 s moves the return from 2 s to 3.5 s. The checks at 3 s and 3.7 s lie
    // on either side of the new time.
    s->Play();
    Seconds(1.5f);  // 3 s after the first play, 1.5 s after the second
    EXPECT_TRUE(Pool().IsLive(instance.Get()));
    Seconds(0.7f);
    EXPECT_FALSE(Pool().IsLive(instance.Get()));
}

TEST_F(ParticleSpawnerTest, ScaleRecordsBelongToEachInstanceAndAreUndoneOnReturn) {
    ParticleSpawner* a = ParticleSpawner::Spawn(*effect, &stage->GetTransform(), {});
    Engine::Transform& root = a->Instance()->GetTransform();
    Engine::Transform& sparks = root.GetChild(0);
    a->SetScale(2.0f);
    EXPECT_EQ(root.LocalScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(sparks.LocalScale(), (Vec3{1, 1, 1}));
    // The factor applies to the recorded starting scales, not to the current ones. Building on the
    // earlier factor of 2 would give the root {2, 4, 6} instead of {1, 2, 3}.
    a->SetScale(Vec3{1, 2, 3});
    EXPECT_EQ(root.LocalScale(), (Vec3{1, 2, 3}));
    EXPECT_EQ(sparks.LocalScale(), (Vec3{0.5f, 1, 1.5f}));

    // A second effect meanwhile gets an instance of its own, with records of its own.
    ParticleSpawner* b = ParticleSpawner::Spawn(*effect, &stage->GetTransform(), {});
    ASSERT_NE(b->Instance(), a->Instance());
    b->SetScale(3.0f);
    EXPECT_EQ(root.LocalScale(), (Vec3{1, 2, 3}));
    EXPECT_EQ(b->Instance()->GetTransform().LocalScale(), (Vec3{3, 3, 3}));

    // Returned, the instance is as it came; the next effect to take it scales it afresh.
    Engine::Ref<SceneObject> first(a->Instance());
    a->Stop();
    EXPECT_EQ(a->ScaleRecordCount(), 0u);
    EXPECT_EQ(first->GetTransform().LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(first->GetTransform().GetChild(0).LocalScale(), (Vec3{0.5f, 0.5f, 0.5f}));
    ParticleSpawner* c = ParticleSpawner::Spawn(*effect, &stage->GetTransform(), {});
    // Getting the same object back is a precondition for the next check: 0.5 * 2 = 1 proves that
    // no earlier factor was left in it.
    ASSERT_EQ(c->Instance(), first.Get());
    c->SetScale(2.0f);
    EXPECT_EQ(first->GetTransform().GetChild(0).LocalScale(), (Vec3{1, 1, 1}));
}

TEST_F(ParticleSpawnerTest, ASpawnerThatGetsAnotherInstanceScalesThatOne) {
    SceneObject* o = SceneObject::Create("Manual", &stage->GetTransform());
    // This spawner is placed by hand instead of coming from the pool, so it survives Stop and can
    // play a second time.
    auto& s = o->AddComponent<ParticleSpawner>();
    s.Template = effect.get();
    s.Play();
    Engine::Ref<SceneObject> first(s.Instance());
    s.Stop();
    ParticleSpawner* other = ParticleSpawner::Spawn(*effect, &stage->GetTransform(), {});  // takes `first`
    ASSERT_EQ(other->Instance(), first.Get());
    // The first instance is now live for another spawner, so this play has to obtain a different
    // one and drop the scale records tied to the first.
    s.Play();
    ASSERT_NE(s.Instance(), first.Get());
    s.SetScale(4.0f);
    EXPECT_EQ(s.Instance()->GetTransform().LocalScale(), (Vec3{4, 4, 4}));
    EXPECT_EQ(first->GetTransform().LocalScale(), (Vec3{1, 1, 1}));  // another effect's instance is left alone
}

TEST_F(ParticleSpawnerTest, ComponentsTheSpawnerAddedComeOffOnReturnAndOwnOnesStay) {
    ParticleSpawner* s = ParticleSpawner::Spawn(*effect, &stage->GetTransform(), {}, 0, false, true, true);
    // Rewind is switched on after the spawn, and the Play that follows picks it up.
    s->Rewind = true;
    s->Play();
    Engine::Ref<SceneObject> instance(s->Instance());
    EXPECT_NE(instance->GetComponent<RealTimeParticle>(), nullptr);
    EXPECT_NE(instance->GetComponent<RewindParticle>(), nullptr);
    s->Stop();
    EXPECT_EQ(instance->GetComponent<RealTimeParticle>(), nullptr);
    EXPECT_EQ(instance->GetComponent<RewindParticle>(), nullptr);
    // Removing the real-time component is not enough: the clock setting must be back to scaled
    // time for the next user of the instance.
    EXPECT_FALSE(instance->GetComponent<ParticleSystem>()->Settings().UseUnscaledTime);

    auto own = MakeEffect("Own");
    // Here the component is part of the template. Removing it on return would change what the
    // pooled instance originally contained.
    own->AddComponent<RealTimeParticle>();
    ParticleSpawner* t = ParticleSpawner::Spawn(*own, &stage->GetTransform(), {}, 0, true, true, true);
    Engine::Ref<SceneObject> ownInstance(t->Instance());
    t->Stop();
    EXPECT_NE(ownInstance->GetComponent<RealTimeParticle>(), nullptr);
}

TEST_F(ParticleSpawnerTest, AnEffectWhoseSpawnerIsDeactivatedIsReturnedAtTheNextFrame) {
    SceneObject* holder = SceneObject::Create("Holder", &stage->GetTransform());
    ParticleSpawner* s = ParticleSpawner::Spawn(*effect, &holder->GetTransform(), {});
    Engine::Ref<SceneObject> instance(s->Instance());
    Engine::Ref<SceneObject> carrier(&s->Owner());
    // The carrier sits under the holder, so it becomes inactive in the hierarchy without being
    // stopped itself.
    holder->SetActive(false);
    Seconds(1.0f / 60);
    EXPECT_FALSE(Pool().IsLive(instance.Get()));
    EXPECT_FALSE(Pool().IsLive(carrier.Get()));
    EXPECT_EQ(Pool().SpawnCount(), 0);
    // Running well past the effect's 2 s gives a leftover timed return the chance to show up as a
    // wrong count.
    Seconds(3.0f);
    EXPECT_EQ(Pool().DeSpawnCount(), 2);  // nothing returned twice, nothing lost
}

TEST_F(ParticleSpawnerTest, RealTimeEffectsRunOnTheFramesRealTimeWhileGameTimeIsSlowed) {
    runtime.GetTime().SetTimeScale(0.25f);
    ParticleSpawner* fast = ParticleSpawner::Spawn(*effect, &stage->GetTransform(), {}, 0, true, true, true);
    ParticleSpawner* other = ParticleSpawner::Spawn(*effect, &stage->GetTransform(), {}, 0, true, true, true);
    ParticleSpawner* slow = ParticleSpawner::Spawn(*effect, &stage->GetTransform(), {});
    Seconds(1.0f);
    auto time = [](ParticleSpawner* s) { return s->Instance()->GetComponent<ParticleSystem>()->Time(); };
    // At a time scale of 0.25, one real second moves the ordinary effect by 0.25 s and the
    // real-time ones by a full second.
    EXPECT_NEAR(time(fast), 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(time(fast), time(other));  // one measure of real time per frame for all
    EXPECT_NEAR(time(slow), 0.25f, 1e-3f);
}

TEST_F(ParticleSpawnerTest, FadeInKeepsTheEffectAndFadeOutStopsEmission) {
    ParticleSpawner* s = ParticleSpawner::Spawn(*effect, &stage->GetTransform(), {}, 0, false);
    // Fading in also turns the automatic return off, so the effect outlives its 2 s and is still
    // live after 3 s.
    s->FadeIn(0);
    EXPECT_FALSE(s->AutoDeSpawn);
    Engine::Ref<SceneObject> instance(s->Instance());
    Seconds(3.0f);
    EXPECT_TRUE(Pool().IsLive(instance.Get()));
    // Emission must last through the fade: it is still on at 0.25 s and off by 0.75 s. The
    // instance itself stays out until Stop.
    s->FadeOut(0.5f);
    Seconds(0.25f);
    EXPECT_TRUE(instance->GetComponent<ParticleSystem>()->Settings().EmissionEnabled);
    Seconds(0.5f);
    EXPECT_FALSE(instance->GetComponent<ParticleSystem>()->Settings().EmissionEnabled);
    s->Stop();
    EXPECT_FALSE(Pool().IsLive(instance.Get()));
}

TEST_F(ParticleSpawnerTest, TheCarrierIsLookedUpOnceAndAgainAfterTheCacheIsCleared) {
    // The resource root has to be set before the first spawn, which looks up the carrier template.
    Engine::Resources::SetRoot(TestSupport::RepoResources());  // the shipped carrier template
    ParticleSpawner::Spawn(*effect, &stage->GetTransform(), {})->Stop();
    // Capturing starts after that first spawn, so the error count covers the repeated spawns and
    // the one after the cache is cleared.
    TestSupport::LogCapture log;
    for (int i = 0; i < 3; ++i) ParticleSpawner::Spawn(*effect, &stage->GetTransform(), {})->Stop();
    Engine::Resources::ClearCache();  // frees the carrier template the spawner found
    // A pointer kept from before the clear would now refer to a freed template; the spawn has to
    // look it up again.
    ParticleSpawner* s = ParticleSpawner::Spawn(*effect, &stage->GetTransform(), {});
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s->Instance(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << log.Joined();
}

TEST_F(ParticleSpawnerTest, ClearingThePoolsLeavesNoSpawnerHoldingAGonePool) {
    ParticleSpawner::Spawn(*effect, &stage->GetTransform(), {});
    // The first spawner is deliberately not kept, because it is destroyed here along with its
    // instance.
    Orlo::Pool::PoolManager::Get()->Clear();  // the Effect pool and everything in it go
    runtime.RunFrames(1, TestSupport::Frame);
    // This spawn needs a newly made pool, and the later count of zero shows that returns reach
    // that pool as well.
    ParticleSpawner* s = ParticleSpawner::Spawn(*effect, &stage->GetTransform(), {});
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(Pool().IsLive(s->Instance()));
    Seconds(2.2f);
    EXPECT_EQ(Pool().SpawnCount(), 0);
}

TEST_F(ParticleSpawnerTest, WithoutATemplateNothingPlays) {
    SceneObject* o = SceneObject::Create("Manual", &stage->GetTransform());
    auto& s = o->AddComponent<ParticleSpawner>();
    // Playing with no template leaves the instance null without spoiling the spawner, which works
    // once a template is assigned.
    s.Play();
    EXPECT_EQ(s.Instance(), nullptr);
    s.Template = effect.get();
    s.Play();
    ASSERT_NE(s.Instance(), nullptr);
    s.Stop();
    EXPECT_TRUE(o->ActiveSelf());  // a spawner placed by hand stays where it is
    EXPECT_EQ(Pool().SpawnCount(), 0);
}

TEST_F(ParticleSpawnerTest, RewindRunsFromTheEndToTheStartThenEmpties) {
    auto looped = SceneObject::CreateDetached("Rewound");
    auto& ps = looped->AddComponent<ParticleSystem>();
    ps.Settings().Looping = false;
    ps.Settings().Duration = 3.0f;
    ps.Settings().StartLifetime = 1.0f;
    SceneObject* o = Engine::Instantiate(*looped, &stage->GetTransform());
    auto& rewind = o->AddComponent<RewindParticle>();
    // The rewind starts at the system's full duration of 3 s and runs backwards.
    EXPECT_FLOAT_EQ(rewind.StartTime(), 3.0f);
    Seconds(1.0f);
    EXPECT_GT(o->GetComponent<ParticleSystem>()->ParticleCount(), 0);
    // The total is now 3.05 s, just past the start of the effect, where no particle may remain.
    Seconds(2.05f);
    EXPECT_EQ(o->GetComponent<ParticleSystem>()->ParticleCount(), 0);
    EXPECT_FALSE(o->GetComponent<ParticleSystem>()->IsPlaying());
}

TEST_F(ParticleSpawnerTest, ATargetPullsParticlesOnlyAfterItsDelay) {
    SceneObject* o = SceneObject::Create("Pulled", &stage->GetTransform());
    auto& ps = o->AddComponent<ParticleSystem>();
    // With no speed of their own, the particles can move only by the pull. The emission rate of
    // zero and the 10 s lifetime keep the same four particles throughout, so index 0 is comparable
    // over time.
    ps.Settings().StartSpeed = 0.0f;
    ps.Settings().StartLifetime = 10.0f;
    ps.Settings().RateOverTime = 0.0f;
    ps.Settings().SimulationSpace = Engine::ParticleSettings::Space::World;
    SceneObject* goal = SceneObject::Create("Goal");
    goal->GetTransform().SetPosition({0, 10, 0});
    auto& target = o->AddComponent<ParticleTarget>();
    target.TargetTransform = &goal->GetTransform();
    target.Speed = 2;
    ps.Emit(4);
    const float startY = ps.Particles()[0].Position.y;
    // The delay stays at its default, which the checks at 0.9 s and 1.4 s enclose. By the second,
    // the pull toward the goal 10 units up must have moved the particle by more than one unit.
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(ps.Particles()[0].Position.y, startY);
    Seconds(0.5f);
    EXPECT_GT(ps.Particles()[0].Position.y, startY + 1.0f);
}

}  // namespace ParticleSpawnerTests
