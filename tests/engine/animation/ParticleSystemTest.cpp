/*
 * Runs particle systems frame by frame on a local Runtime and compares their clock, particle count
 * and alive state with values worked out by hand. The plain tests build a system in code through
 * MakeSystem; the fixture tests load one from a template under the fixtures folder and read the
 * captured log. The Runtime has to exist before scene objects are made, and time moves when a test
 * calls Tick or RunFrames, or Simulate on the system itself. Expected counts follow from rate,
 * burst and lifetime at 0.02 s a frame.
 */
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace Engine;

namespace {

constexpr float ParticleFrame = 0.02f;

/// A system configured before its object becomes active, so its first play already uses the settings.
ParticleSystem& MakeSystem(const char* name, const std::function<void(ParticleSettings&)>& configure = {},
                           Transform* parent = nullptr) {
    // The object is switched off before the component is added and switched on last. With the
    // object active from the start, a play on awake could begin with default settings.
    SceneObject* o = SceneObject::Create(name, parent);
    o->SetActive(false);
    auto& ps = o->AddComponent<ParticleSystem>();
    // The fixed seed is set before configure runs, so a test that needs another seed or automatic
    // seeding can still override it.
    ps.Settings().AutoRandomSeed = false;
    ps.Settings().RandomSeed = 1;
    if (configure) configure(ps.Settings());
    o->SetActive(true);
    return ps;
}

/// Seconds of frames until the system is no longer alive (or `limit`).
float RunUntilDead(Runtime& rt, const ParticleSystem& ps, float limit = 10.0f) {
    // The limit keeps a looping system, which stays alive for good, from hanging the test. In that
    // case the result is at least `limit`, so a caller comparing it with an expected end still
    // fails.
    float t = 0;
    while (ps.IsAlive() && t < limit) {
        rt.Tick(ParticleFrame);
        t += ParticleFrame;
    }
    return t;
}

}  // namespace

TEST(ParticleSystem, AOneShotEndsAfterItsDurationPlusTheLongestLifetime) {
    struct Case {
        const char* what;
        float duration, lifetime, delay, rate;
        std::vector<ParticleBurst> bursts;
        float expectedEnd;
    };
    // The expected end is the later of two moments: the end of the play, or the death of the last
    // particle. A steady rate emits up to the end, so 1.0 + 0.5 = 1.5, and a delay of 0.3 shifts
    // that to 1.8. The late burst gives 0.8 + 0.6 = 1.4. The early burst is gone at 0.3, but the
    // play itself still lasts until 1.0.
    const Case cases[] = {
        {"steady rate", 1.0f, 0.5f, 0.0f, 20.0f, {}, 1.5f},
        {"start delay", 1.0f, 0.5f, 0.3f, 20.0f, {}, 1.8f},
        {"late burst", 1.0f, 0.6f, 0.0f, 0.0f, {{0.8f, 5, 1, 0.01f, 1.0f}}, 1.4f},
        {"early burst outlived by the play", 1.0f, 0.3f, 0.0f, 0.0f, {{0.0f, 5, 1, 0.01f, 1.0f}}, 1.0f},
        {"lifetime longer than the play", 0.2f, 1.0f, 0.0f, 50.0f, {}, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime rt;
        ParticleSystem& ps = MakeSystem("Effect", [&](ParticleSettings& s) {
            s.Looping = false;
            s.Duration = c.duration;
            s.StartLifetime = c.lifetime;
            s.StartDelay = c.delay;
            s.RateOverTime = c.rate;
            s.Bursts = c.bursts;
        });
        rt.Tick(ParticleFrame);
        EXPECT_TRUE(ps.IsPlaying());
        // One frame is added for the tick made above, which RunUntilDead did not count. The
        // tolerance of 1.5 frames is 0.03 s, enough for an end that falls between two frames.
        const float end = RunUntilDead(rt, ps) + ParticleFrame;
        EXPECT_NEAR(end, c.expectedEnd, 1.5f * ParticleFrame);
        EXPECT_TRUE(ps.IsStopped());
        EXPECT_EQ(ps.ParticleCount(), 0);
    }
}

TEST(ParticleSystem, BurstsFireTheirCyclesOncePerPlay) {
    Runtime rt;
    ParticleSystem& ps = MakeSystem("Fountain", [](ParticleSettings& s) {
        // Nothing dies within the 51 frames because particles live 10 s, and the rate is zero, so
        // the particle count is the sum of all bursts fired so far.
        s.Duration = 1.0f;
        s.StartLifetime = 10.0f;
        s.RateOverTime = 0.0f;
        s.Bursts = {{0.0f, 4, 1, 0.01f, 1.0f}, {0.1f, 3, 3, 0.2f, 1.0f}};
    });
    // The second burst fires three cycles of 3 particles, due at 0.1, 0.3 and 0.5 s. Frame 5
    // stands at 0.10 s and still shows 4; frame 6 shows 7, frame 16 (0.32 s) 10 and frame 26 (0.52
    // s) 13. Nothing more comes until the play loops at 1.0 s, when the first burst adds 4 and
    // frame 51 shows 17. Checkpoints must be in rising order, since `frame` is never set back.
    const std::pair<int, int> checkpoints[] = {{1, 4}, {5, 4}, {6, 7}, {16, 10}, {26, 13}, {49, 13}, {51, 17}};
    int frame = 0;
    for (auto [at, expected] : checkpoints) {
        while (frame < at) {
            rt.Tick(ParticleFrame);
            ++frame;
        }
        EXPECT_EQ(ps.ParticleCount(), expected) << "after frame " << at;
    }
}

TEST(ParticleSystem, StopLetsParticlesDieOutAndStopWithClearEndsAtOnce) {
    Runtime rt;
    ParticleSystem& ps = MakeSystem("Smoke", [](ParticleSettings& s) {
        s.StartLifetime = 0.5f;
        s.RateOverTime = 30.0f;
    });
    // Fifty frames are 1 s, twice the lifetime, so births and deaths have levelled out at about 30
    // * 0.5 = 15 particles. That leaves room above the 10 asked for below.
    rt.RunFrames(50, ParticleFrame);
    EXPECT_TRUE(ps.IsAlive());  // looping keeps it alive
    const int before = ps.ParticleCount();
    EXPECT_GT(before, 10);
    ps.Stop();
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsAlive());
    // With emission stopped, a tick can keep or lose particles but not add any.
    rt.Tick(ParticleFrame);
    EXPECT_LE(ps.ParticleCount(), before);
    // The youngest particle was born close to the Stop call and has its full 0.5 s ahead. The
    // tolerance of two frames covers the tick already spent and the rounding to whole frames.
    EXPECT_NEAR(RunUntilDead(rt, ps), 0.5f, 2 * ParticleFrame);

    ps.Play();
    rt.RunFrames(10, ParticleFrame);
    EXPECT_GT(ps.ParticleCount(), 0);
    // No tick follows this call: the particles have to be gone when Stop returns, not one frame
    // later.
    ps.Stop(true, true);
    EXPECT_FALSE(ps.IsAlive());
    EXPECT_EQ(ps.ParticleCount(), 0);
}

TEST(ParticleSystem, ASeedGivesTheSameParticlesEveryTime) {
    auto run = [](std::uint32_t seed, bool autoSeed) {
        Runtime rt;
        ParticleSystem& ps = MakeSystem("Sparks", [&](ParticleSettings& s) {
            s.RandomSeed = seed;
            s.AutoRandomSeed = autoSeed;
            // A random speed range and a sphere shape give the seed something to decide. With a
            // constant speed and direction, two different seeds could produce equal velocities.
            s.StartSpeed = MinMaxCurve::Between(1.0f, 4.0f);
            s.EmitShape = ParticleSettings::Shape::Sphere;
        });
        rt.RunFrames(30, ParticleFrame);
        // The lambda's return type is deduced without a reference, so callers get a value of their
        // own and not a reference into a system whose Runtime ends here.
        return ps.Particles();
    };
    auto a = run(5, false), b = run(5, false), c = run(6, false);
    // Equal sizes make the shared index below valid, and a non-empty result keeps the loop from
    // passing without comparing anything.
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Exact equality is intended: the same seed and the same frame steps must repeat the same
        // arithmetic bit for bit.
        EXPECT_EQ(a[i].Position, b[i].Position);
        EXPECT_EQ(a[i].Velocity, b[i].Velocity);
    }
    EXPECT_NE(a[0].Velocity, c[0].Velocity);
    // Automatic seeds differ from play to play.
    EXPECT_NE(run(0, true)[0].Velocity, run(0, true)[0].Velocity);
}

TEST(ParticleSystem, ScaledTimeFreezesItAndUnscaledSystemsKeepGoing) {
    Runtime rt;
    ParticleSystem& scaled = MakeSystem("Scaled");
    ParticleSystem& unscaled = MakeSystem("Unscaled", [](ParticleSettings& s) { s.UseUnscaledTime = true; });
    rt.RunFrames(5, ParticleFrame);
    rt.GetTime().SetTimeScale(0);
    // Both values are read after the scale is set to zero and before the next tick, so any later
    // change would come from frozen frames.
    const float t = scaled.Time();
    const int n = scaled.ParticleCount();
    rt.RunFrames(50, ParticleFrame);
    EXPECT_EQ(scaled.Time(), t);
    EXPECT_EQ(scaled.ParticleCount(), n);
    // The unscaled clock counts the 5 frames before the freeze and the 50 during it: 55 * 0.02 =
    // 1.1 s.
    EXPECT_NEAR(unscaled.Time(), 55 * ParticleFrame, 1e-4f);
}

TEST(ParticleSystem, ChildrenFollowThePlayStopAndAliveCalls) {
    Runtime rt;
    auto oneShot = [](float lifetime) {
        // The inner lambda captures the lifetime by value because it is called after the outer
        // lambda has returned and its parameter is gone.
        return [lifetime](ParticleSettings& s) {
            s.PlayOnAwake = false;
            s.Looping = false;
            s.Duration = 0.2f;
            s.StartLifetime = lifetime;
        };
    };
    ParticleSystem& root = MakeSystem("Root", oneShot(0.1f));
    ParticleSystem& child = MakeSystem("Child", oneShot(1.0f), &root.GetTransform());
    rt.Tick(ParticleFrame);
    EXPECT_FALSE(root.IsAlive());
    root.Play();
    EXPECT_TRUE(child.IsPlaying());
    // The child outlives the root; with children the effect is alive until it dies too.
    EXPECT_NEAR(RunUntilDead(rt, root) + ParticleFrame, 1.2f, 2 * ParticleFrame);
    EXPECT_TRUE(root.IsStopped());

    // Passing false starts the root alone. The plain Play that follows reaches the child although
    // the root is already playing.
    root.Play(false);
    EXPECT_TRUE(root.IsPlaying());
    EXPECT_FALSE(child.IsPlaying());
    root.Play();
    rt.RunFrames(5, ParticleFrame);
    child.Owner().SetActive(false);  // deactivating clears at once
    EXPECT_EQ(child.ParticleCount(), 0);
    EXPECT_FALSE(child.IsAlive());
}

TEST(ParticleSystem, SimulateAdvancesAtOnceAndLeavesItPaused) {
    Runtime rt;
    ParticleSystem& ps = MakeSystem("Rewound", [](ParticleSettings& s) {
        s.PlayOnAwake = false;
        s.StartLifetime = 10.0f;
        s.RateOverTime = 10.0f;
    });
    ps.Simulate(1.0f);
    EXPECT_TRUE(ps.IsPaused());
    EXPECT_NEAR(ps.Time(), 1.0f, 1e-4f);
    // Ten particles a second over 1 s give 10, with one either way for where the first emission
    // falls. None has died, as each lives 10 s.
    EXPECT_NEAR(ps.ParticleCount(), 10, 1);
    rt.RunFrames(10, ParticleFrame);
    EXPECT_NEAR(ps.Time(), 1.0f, 1e-4f);
    // Play resumes a paused system where it stood: 1.0 s plus ten frames of 0.02 s makes 1.2 s,
    // not 0.2 s.
    ps.Play();
    rt.RunFrames(10, ParticleFrame);
    EXPECT_NEAR(ps.Time(), 1.2f, 1e-4f);
    // Here the clock starts over before advancing. Carrying on from 1.2 s would give 1.7 s instead
    // of 0.5 s.
    ps.Simulate(0.5f, true, true);
    EXPECT_NEAR(ps.Time(), 0.5f, 1e-4f);
}

TEST(ParticleSystem, MaxParticlesCapsEmissionAndEmitWorksWhenStopped) {
    Runtime rt;
    ParticleSystem& ps = MakeSystem("Capped", [](ParticleSettings& s) {
        s.MaxParticles = 25;
        s.StartLifetime = 100.0f;
        s.RateOverTime = 1000.0f;
    });
    // In 0.2 s the rate asks for about 200 particles. With a lifetime of 100 s no slot is freed,
    // so the count stays at the cap of 25.
    rt.RunFrames(10, ParticleFrame);
    EXPECT_EQ(ps.ParticleCount(), 25);
    ps.Stop(true, true);
    ps.Settings().MaxParticles = 100;
    // The clearing stop left zero particles, so the count of 3 comes from Emit alone. A stopped
    // system counts as alive while it holds particles.
    ps.Emit(3);
    EXPECT_EQ(ps.ParticleCount(), 3);
    EXPECT_TRUE(ps.IsAlive());
}

class ParticleTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        // Types are registered and the root folder is set before a test body loads a template. The
        // root is found from this source file's own path, so it does not depend on the working
        // directory.
        RegisterAnimationTypes();
        Resources::SetRoot(std::filesystem::path(__FILE__).parent_path() / "fixtures");
    }
    TestSupport::LogCapture log;
};

TEST_F(ParticleTemplates, ATemplateConfiguresTheSystemAndItsStopActionRuns) {
    Runtime rt;
    const Template* spark = Resources::LoadTemplate("Prefabs/Spark");
    ASSERT_NE(spark, nullptr) << log.Joined();
    SceneObject* effect = Instantiate(spark);
    auto* ps = effect->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    const ParticleSettings& s = ps->Settings();
    EXPECT_EQ(s.Duration, 0.5f);
    EXPECT_FALSE(s.Looping);
    EXPECT_EQ(s.StartLifetime.CurveMode, MinMaxCurve::Mode::TwoConstants);
    EXPECT_EQ(s.StartLifetime.ConstantMax, 0.4f);
    EXPECT_EQ(s.StartSpeed.Evaluate(0.5f, 0.0f), 4.0f);
    // Green is written as the quotient 128/255, about 0.50196, because a plain 0.5 would be a
    // different value.
    EXPECT_EQ(s.StartColor, Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    ASSERT_EQ(s.Bursts.size(), 1u);
    EXPECT_EQ(s.Bursts[0].Count, 12);
    EXPECT_EQ(s.EmitShape, ParticleSettings::Shape::Sphere);
    EXPECT_EQ(s.SimulationSpace, ParticleSettings::Space::World);
    rt.Tick(ParticleFrame);
    EXPECT_EQ(ps->ParticleCount(), 12);
    // The Ref turns false once its object is destroyed, which a raw pointer could not show. After
    // the frames below, `effect`, `ps` and `s` must no longer be used.
    Ref<SceneObject> ref(effect);
    // With the tick above this makes 31 frames or 0.62 s. The burst's particles live at most 0.4 s
    // and the play lasts 0.5 s, so both are over and the stop action has run.
    rt.RunFrames(30, ParticleFrame);
    EXPECT_FALSE(ref) << "the spent effect destroys its object";
}

TEST_F(ParticleTemplates, BrokenSettingsNameTheFileAndThePlace) {
    // Each case pairs a template with the text its error must contain. Indices in the path count
    // from zero, so /bursts/1 is the second burst.
    const std::pair<const char*, const char*> cases[] = {
        {"Prefabs/BadBurst", "/components/0/bursts/1/count"},
        {"Prefabs/BadShape", "unknown value \"Donut\""},
    };
    for (auto [path, message] : cases) {
        // Clearing first keeps a message from the previous case from satisfying this one.
        log.Clear();
        EXPECT_EQ(Resources::LoadTemplate(path), nullptr);
        EXPECT_TRUE(log.Contains(path, LogLevel::Error)) << log.Joined();
        EXPECT_TRUE(log.Contains(message, LogLevel::Error)) << log.Joined();
    }
}

TEST(ParticleSystem, WorldSpaceParticlesStayBehindAndGravityPullsThemDown) {
    Runtime rt;
    auto settings = [](ParticleSettings::Space space) {
        return [space](ParticleSettings& s) {
            s.SimulationSpace = space;
            s.RateOverTime = 0.0f;
            // Zero speed and zero radius put the particle exactly on the emitter at rest, so
            // gravity alone moves it and x shows nothing but the simulation space.
            s.StartSpeed = 0.0f;
            s.ShapeRadius = 0.0f;
            s.GravityModifier = 1.0f;
            s.Bursts = {{0.0f, 1, 1, 0.01f, 1.0f}};
        };
    };
    ParticleSystem& world = MakeSystem("World", settings(ParticleSettings::Space::World));
    ParticleSystem& local = MakeSystem("Local", settings(ParticleSettings::Space::Local));
    world.GetTransform().SetPosition({5, 0, 0});  // moved after the play began, before the burst
    local.GetTransform().SetPosition({5, 0, 0});
    rt.Tick(ParticleFrame);
    ASSERT_EQ(world.ParticleCount(), 1);
    ASSERT_EQ(local.ParticleCount(), 1);
    world.GetTransform().SetPosition({-5, 0, 0});
    local.GetTransform().SetPosition({-5, 0, 0});
    // Together with the first tick this is 50 frames, or 1 s of falling. The speed reaches -9.81,
    // and the drop is near 9.81 / 2 = 4.9, so the bound of -4 below leaves room for the error of
    // stepping in frames.
    rt.RunFrames(49, ParticleFrame);  // the burst at 0 has lived one second
    const Particle& w = world.Particles()[0];
    const Particle& l = local.Particles()[0];
    EXPECT_NEAR(w.Position.x, 5.0f, 1e-5f) << "world particles keep their world place";
    EXPECT_NEAR(l.Position.x, 0.0f, 1e-5f) << "local particles ride along with the emitter";
    EXPECT_NEAR(w.Velocity.y, -9.81f, 1e-3f);
    EXPECT_LT(w.Position.y, -4.0f);
}
