/*
 * Covers edge cases in several core parts: scores at the limits of the integer range, waits that
 * are no valid duration, start-up failures of different kinds, and the registry of balls by uid.
 * The tests are independent of each other and share only the fixture. Those that need components
 * register the game types first and keep an engine Runtime alive while scene objects exist.
 */
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/core/AppMain.h"
#include "game/core/GameDataMgr.h"
#include "game/core/GameMain.h"
#include "game/core/GameTypes.h"
#include "game/core/ReboundInfoDataMgr.h"
#include "game/core/Yielders.h"
#include "game/gameplay/LauncherObject.h"
#include "tests/game/core/FreshSingletons.h"
#include "tests/support/LogCapture.h"

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace {

constexpr int32_t Max = std::numeric_limits<int32_t>::max();
constexpr int32_t Min = std::numeric_limits<int32_t>::min();

class SmallFaults : public FreshSingletons {};

TEST_F(SmallFaults, ScoreSaturatesInsteadOfWrappingRound) {
    struct Case {
        int32_t start;
        int32_t gain;
        bool burning;
        int32_t total;
    };
    // Burning doubles the gain: 100 with -30 gives 100 - 60 = 40, and Max - 5 with 3 would pass
    // the limit by one and stops at Max. The limit applies to the sum, so Max plus Min is a plain
    // -1. A doubled Max or Min already leaves the range before it is added.
    const Case cases[] = {
        {Max - 5, 10, false, Max}, {Max - 5, 3, true, Max}, {Min + 5, -10, false, Min}, {0, Max, true, Max},
        {0, Min, true, Min},       {Max, Min, false, -1},   {100, -30, true, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.gain));
        SingletonRegistry::DestroyAllForTests();  // a fresh manager, without the last case's subscriber
        GameDataMgr& mgr = GameDataMgr::Instance();
        // The start value is added before burning is switched on and before the subscription, so
        // it is neither doubled nor reported.
        mgr.UpdateScore(c.start);
        mgr.IsBurning = c.burning;
        // Empty until the event fires, so a missing event fails the comparison below even when the
        // expected total is 0.
        std::optional<int32_t> raised;
        mgr.ScoreUpdateEvt += [&](int32_t total) { raised = total; };
        mgr.UpdateScore(c.gain);
        EXPECT_EQ(mgr.Score(), c.total);
        EXPECT_EQ(raised, c.total);
    }
}

TEST_F(SmallFaults, WaitsThatAreNoDurationAreRefusedAndNotCached) {
    // The cache may already hold waits from elsewhere, so the checks compare with this count and
    // not with zero.
    const std::size_t before = Yielders::CachedCount();
    TestSupport::LogCapture log;
    // NaN is unequal even to itself, so used as a cache key it might never be found again;
    // negative values are refused however small they are.
    for (float bad : {std::nanf(""), -1.0f, -0.001f, std::nanf("1")}) {
        const Engine::WaitForSeconds& wait = Yielders::WaitForSeconds(bad);
        EXPECT_EQ(wait.Seconds, 0.0f);
        // Refused values share one zero-length wait, whichever bad value was asked for.
        EXPECT_EQ(&wait, &Yielders::WaitForSeconds(std::nanf("")));
    }
    EXPECT_EQ(Yielders::CachedCount(), before);
    EXPECT_TRUE(log.Contains("is not a duration", Engine::LogLevel::Error)) << log.Joined();
    // Must be a duration not requested earlier, or the count would not grow by one.
    EXPECT_EQ(Yielders::WaitForSeconds(123.5f).Seconds, 123.5f);
    EXPECT_EQ(Yielders::CachedCount(), before + 1) << "a duration is cached";
}

TEST_F(SmallFaults, AppMainReportsEveryKindOfStartUpFailure) {
    RegisterGameTypes();
    struct Case {
        const char* name;
        std::function<void()> fail;
        const char* reported;
    };
    // The last row throws an int, which carries no message, so a fixed text is reported for it.
    const Case cases[] = {
        {"an engine error", [] { throw Engine::InvalidOperationError("pools broke"); }, "pools broke"},
        {"a standard error", [] { throw std::runtime_error("no memory for pools"); }, "no memory for pools"},
        {"something else", [] { throw 42; }, "an unknown error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SingletonRegistry::DestroyAllForTests();
        GameServices services;
        // An empty list lets the table load succeed, so start-up gets as far as the pools, where
        // the failure is thrown.
        services.LoadStartupTables = [](Common::Data::StaticData&) { return std::vector<std::string>{}; };
        services.PreloadPools = c.fail;
        GameMain::Instance().SetServices(std::move(services));
        std::optional<std::string> failed;
        AppMain::SetOnStartupFailed([&](const std::string& why) { failed = why; });
        TestSupport::LogCapture log;
        {
            // The inner block ends the Runtime, and the component with it, before the handler is
            // removed and the results are checked.
            Engine::Runtime rt;
            Engine::SceneObject::Create("App")->AddComponent<AppMain>();
            rt.Tick(1.0f / 60.0f);
        }
        // The handler is static and captures this pass's local variable by reference, so it is
        // removed before that variable goes out of scope.
        AppMain::SetOnStartupFailed(nullptr);
        EXPECT_EQ(failed, std::string(c.reported));
        EXPECT_TRUE(log.Contains(c.reported, Engine::LogLevel::Fatal)) << log.Joined();
    }
}

TEST_F(SmallFaults, ReboundRegistryKeepsOneBallPerUid) {
    RegisterGameTypes();
    Engine::Runtime rt;
    auto& a = Engine::SceneObject::Create("A")->AddComponent<LauncherObject>();
    auto& b = Engine::SceneObject::Create("B")->AddComponent<LauncherObject>();
    a.Uid = 7;
    // Both balls deliberately get the same uid, so they compete for one entry.
    b.Uid = 7;
    ReboundInfoDataMgr& registry = ReboundInfoDataMgr::Instance();
    EXPECT_FALSE(registry.IsInUpdate(7));
    EXPECT_TRUE(registry.SetUpdateInfo(a));
    EXPECT_FALSE(registry.SetUpdateInfo(b)) << "the uid is taken";
    // The refused call has not replaced the ball that registered first.
    EXPECT_EQ(registry.Find(7), &a);
    EXPECT_TRUE(registry.IsInUpdate(7));
    registry.RemoveUpdateInfo(7);
    registry.RemoveUpdateInfo(7);  // absent: nothing
    EXPECT_FALSE(registry.IsInUpdate(7));
    EXPECT_TRUE(registry.SetUpdateInfo(b));
    // A ball destroyed while registered no longer counts; a new ball may take its uid.
    Engine::SceneObject::DestroyNow(&b.Owner());
    // No RemoveUpdateInfo was called for b, so the registry itself has to notice that the ball is
    // gone and must not return a pointer to it.
    EXPECT_FALSE(registry.IsInUpdate(7));
    EXPECT_EQ(registry.Find(7), nullptr);
    EXPECT_TRUE(registry.SetUpdateInfo(a));
}

}  // namespace
