#include "bench/AllocationCounter.h"
#include "bench/BenchGame.h"
#include "bench/PhysicsTable.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameDataMgr.h"
#include "game/core/GameMain.h"
#include "game/core/MsgName.h"
#include "game/gameplay/BallLauncherController.h"
#include "game/gameplay/LauncherObject.h"
#include "game/scene/LevelScene.h"
#include "game/scene/SceneObjectsPool.h"
#include "tools/AutoPlayer.h"
#include "tools/SolutionFile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>
#include <optional>

using BenchSupport::BenchGame;
using BenchSupport::Frame;

/// Level 6 played from one launch to the result view, with the launched ball split into 10.
static void BM_LevelSimulation(benchmark::State& state) {
    double simulated = 0, wall = 0;
    int balls = 0;
    std::optional<BenchGame> slot;
    for (auto _ : state) {
        state.PauseTiming();
        slot.reset();
        BenchGame& game = slot.emplace();
        if (!game.Start(6) || !game.Enter()) {
            state.SkipWithError("level 6 did not start");
            return;
        }
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const double start = game.Rt().GetTime().TimeSinceStart();
        BenchGame::Send(MsgName::MouseDown, {1, 0, 0});
        game.Rt().Tick(Frame);
        BenchGame::Send(MsgName::MouseUp, {1, 0, 0});
        game.Rt().Tick(Frame);
        for (LauncherObject* ball : SceneObjectsPool::Instance()->SceneObjParent()->Owner().GetComponentsInChildren<LauncherObject>())
            if (ball->Owner().ActiveInHierarchy()) {
                ball->Split(9, 999999);
                break;
            }
        balls = 0;
        for (LauncherObject* ball : SceneObjectsPool::Instance()->SceneObjParent()->Owner().GetComponentsInChildren<LauncherObject>())
            balls += ball->Owner().ActiveInHierarchy();
        // Every ball comes to rest or is potted; the other launches are never made, so the
        // level ends with the result view after its two seconds.
        for (int i = 0; i < 60 * 60 && GameMain::Instance().CurrentState() != GAME_STATE::GAME_STATE_RESULT; ++i) {
            game.Rt().Tick(Frame);
            if (!GameDataMgr::Instance().IsComplete && SceneObjectsPool::Instance()->LevelInstance(6) &&
                GameMain::Instance().CurrentState() == GAME_STATE::GAME_STATE_GAMING) {
                Engine::SceneObject* level = SceneObjectsPool::Instance()->LevelInstance(6);
                BallLauncherController* launcher = level->GetComponent<LevelScene>()->Launcher();
                if (launcher->WaitingBall()) {  // spend the launches straight into the wall behind
                    BenchGame::Send(MsgName::MouseDown, {1, 0, -8});
                    BenchGame::Send(MsgName::MouseUp, {1, 0, -8});
                }
            }
        }
        simulated += game.Rt().GetTime().TimeSinceStart() - start;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["real_time_factor"] = wall > 0 ? simulated / wall : 0;
    state.counters["balls"] = balls;
    // The floor: raw Bullet stepping the same table with as many balls, all rolling, for the
    // same simulated time. The game's balls slow down and drop into holes, so the floor is a
    // generous one; the ratio is how many times the whole game costs what physics alone would.
    slot.reset();
    namespace P = BenchSupport::Physics;
    P::Table table;
    if (!table.Ready || balls == 0) return;
    P::RawTable raw(table.Colliders, table.Balls(balls));
    const auto steps = static_cast<long>(simulated / P::Step);
    const auto r0 = std::chrono::steady_clock::now();
    for (long i = 0; i < steps; ++i) raw.StepOnce();
    const double rawWall = std::chrono::duration<double>(std::chrono::steady_clock::now() - r0).count();
    state.counters["physics_floor_ratio"] = rawWall > 0 ? wall / rawWall : 0;
}
BENCHMARK(BM_LevelSimulation)->Unit(benchmark::kMillisecond)->Iterations(5);

/// A whole session as a player meets it: start-up, then every shipped level in a row in the
/// same game, each played by the bot's pointer input with its stored plan (the session
/// test's, tests/tools/fixtures/LevelSolutions.csv) to its result view and on to the next.
static void BM_LevelSession(benchmark::State& state) {
    std::string error;
    const auto rows = Tools::SolutionFile::Read(
        std::filesystem::path(__FILE__).parent_path().parent_path() / "tests/tools/fixtures/LevelSolutions.csv", error);
    if (!rows) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<Tools::AutoPlayer::Entry> entries;
    for (const Tools::SolutionFile::Row& r : *rows) entries.push_back({r.Level, r.Launches});
    double simulated = 0, wall = 0;
    int complete = 0, stars = 0;
    std::optional<BenchGame> slot;
    for (auto _ : state) {
        state.PauseTiming();
        slot.reset();
        BenchGame& game = slot.emplace();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        if (!game.Start(1)) {
            state.SkipWithError("the enter view did not open");
            return;
        }
        Tools::AutoPlayer bot(entries);
        for (long frame = 0; frame < 60L * 60 * 60 && !bot.Finished(); ++frame) {
            bot.Step(game.Rt());
            game.Rt().Tick(Frame);
        }
        simulated += game.Rt().GetTime().TimeSinceStart();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        complete = stars = 0;
        for (const Tools::PlayOutcome& o : bot.Outcomes()) {
            complete += o.Complete;
            stars += o.Stars;
        }
    }
    state.counters["levels_complete"] = complete;
    state.counters["stars"] = stars;
    state.counters["real_time_factor"] = wall > 0 ? simulated / wall : 0;
}
BENCHMARK(BM_LevelSession)->Unit(benchmark::kMillisecond)->Iterations(3);

/// One rebuild of the aiming path on level 12 (a channel of inner walls, two rebounds).
static void BM_AimingLine(benchmark::State& state) {
    BenchGame game;
    BallLauncherController* launcher = game.Start(12) ? game.Enter() : nullptr;
    if (!launcher) {
        state.SkipWithError("level 12 did not start");
        return;
    }
    BenchGame::Send(MsgName::MouseDown, {-1.2f, 0, -4});
    for (auto _ : state) {
        launcher->BuildAimingLine();
        benchmark::DoNotOptimize(launcher->AimingLinePoints().data());
    }
    state.counters["points"] = static_cast<double>(launcher->AimingLinePoints().size());
}
BENCHMARK(BM_AimingLine)->Unit(benchmark::kMicrosecond);

/// Start-up to the first frame of the enter view and back out: tables, templates, pools,
/// views, and quitting. Cold, as a player starts: the text, template and material caches are
/// emptied and the layer table is read again inside the timing. Type registration is
/// process-wide and happens once (it cannot be undone): scripts/startup-time measures the
/// whole process.
static void BM_StartUp_Cold(benchmark::State& state) {
    int opened = 0;
    for (auto _ : state) {
        Engine::Resources::ClearCache();
        Engine::Layers::Reset();
        BenchGame game(BenchGame::Layers::Reload);
        if (!game.Start(1)) {
            state.SkipWithError("the enter view did not open");
            return;
        }
        ++opened;
    }
    state.counters["enter_views_opened"] = opened;
}
BENCHMARK(BM_StartUp_Cold)->Unit(benchmark::kMillisecond);

/// The same with every cache full from the last start: what a second start in one process costs.
static void BM_StartUp_Warm(benchmark::State& state) {
    int opened = 0;
    for (auto _ : state) {
        BenchGame game;
        if (!game.Start(1)) {
            state.SkipWithError("the enter view did not open");
            return;
        }
        ++opened;
    }
    state.counters["enter_views_opened"] = opened;
}
BENCHMARK(BM_StartUp_Warm)->Unit(benchmark::kMillisecond);

/// A warm frame of level 1 with a ball rolling and rebounding off the walls: the steady
/// state of play, which must allocate nothing. Every heap allocation of the process (Bullet's
/// included) is counted. The first launch warms the pools and caches (its flashes, effects,
/// routines); the second, the same shot, is measured.
static void BM_LevelFrame_BallRolling(benchmark::State& state) {
    BenchGame game;
    if (!game.Start(1) || !game.Enter()) {
        state.SkipWithError("level 1 did not start");
        return;
    }
    auto ball = []() -> LauncherObject* {
        for (LauncherObject* b : SceneObjectsPool::Instance()->SceneObjParent()->Owner().GetComponentsInChildren<LauncherObject>())
            if (b->Owner().ActiveInHierarchy() && b->Body()) return b;
        return nullptr;
    };
    // Aimed into the side wall, away from the hole, so the ball rebounds and rolls on.
    auto launch = [&] {
        BenchGame::Send(MsgName::MouseDown, {4, 0, -5});
        game.Rt().Tick(Frame);
        BenchGame::Send(MsgName::MouseUp, {4, 0, -5});
        for (int i = 0; i < 3; ++i) game.Rt().Tick(Frame);
    };
    launch();
    for (int i = 0; i < 60 * 30 && ball(); ++i) game.Rt().Tick(Frame);
    for (int i = 0; i < 30; ++i) game.Rt().Tick(Frame);
    launch();
    // Past the launch's own transients (the launch counter's tweens), into plain rolling.
    for (int i = 0; i < 45; ++i) game.Rt().Tick(Frame);
    if (!ball()) {
        state.SkipWithError("the second launch has no ball in play");
        return;
    }
    // Held by a reference, not looked up: a lookup would allocate inside the measured frames.
    const Engine::Ref<LauncherObject> rolling(ball());
    int turns = 0;
    Engine::Vec3 last = rolling->Body()->Velocity();
    const std::uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        game.Rt().Tick(Frame);
        if (LauncherObject* b = rolling.Get()) {
            const Engine::Vec3 v = b->Body()->Velocity();
            turns += (v.x * last.x < 0) || (v.z * last.z < 0);
            last = v;
        }
    }
    const std::uint64_t allocations = AllocationCounter::Count() - before;
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["rebounds"] = turns;
    LauncherObject* b = rolling.Get();
    state.counters["balls_rolling"] = b && b->Body()->Velocity().Length() > 0.5f ? 1 : 0;
}
BENCHMARK(BM_LevelFrame_BallRolling)->Unit(benchmark::kMicrosecond)->Iterations(120);
