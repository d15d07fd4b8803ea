/*
 * Boots the engine runtime inside the test process and checks what start-up leaves behind, in what
 * order, and how timed waits and component lookups behave. The fixture registers the game types
 * before each test, since scenes and components are built from them. Each test then makes its own
 * Runtime, which owns the scenes that the later calls act on. Loading only prepares the scene: the
 * game state changes on the first Tick, so checks come both before and after it.
 */
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/core/ClassExtension.h"
#include "game/core/DontdestroyMgr.h"
#include "game/core/GameMain.h"
#include "game/core/GameTypes.h"
#include "game/core/Yielders.h"
#include "tests/game/core/FreshSingletons.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class StartupScene : public FreshSingletons {
protected:
    void SetUp() override { RegisterGameTypes(); }
};

TEST_F(StartupScene, MainSceneRunsStartUpInTheDocumentedOrder) {
    TestSupport::LogCapture log;
    Common::GameDebug::SetEnabled(true);
    Runtime rt;
    ASSERT_TRUE(rt.LoadScene("Scenes/Main")) << log.Joined();
    EXPECT_EQ(GameMain::Instance().CurrentState(), GAME_STATE::GAME_STATE_NULL) << "Init waits for the first frame";
    rt.Tick(1.0f / 60.0f);
    EXPECT_EQ(GameMain::Instance().CurrentState(), GAME_STATE::GAME_STATE_ENTRANCE);

    std::vector<std::string> order;
    // Keeps only lines that begin with one of the two prefixes, so other log output can't shift
    // the positions checked below.
    for (const auto& line : log.Lines())
        if (line.Text.rfind("AppMain", 0) == 0 || line.Text.rfind("GameMain", 0) == 0) order.push_back(line.Text);
    ASSERT_GE(order.size(), 3u) << log.Joined();
    EXPECT_EQ(order[0], "AppMain: init views");
    EXPECT_EQ(order[1], "AppMain: GameMain.Init");

    SceneObject* pool = rt.PersistentScene().Find("SceneObjectsPool");
    ASSERT_NE(pool, nullptr) << "DontdestroyMgr makes the persistent pool root";
    // Clearing the scene must leave persistent roots alone; the pointer comparison shows it is the
    // same pool object, not a new one of the same name.
    rt.ClearScene();
    EXPECT_EQ(rt.PersistentScene().Find("SceneObjectsPool"), pool);
}

TEST_F(StartupScene, DontdestroyMgrMakesOneEmptyPersistentPoolRootPerProcess) {
    // The made-once state outlives a Runtime, so it is reset here; otherwise an earlier test in
    // the same process could keep the root from being made.
    DontdestroyMgr::ResetForTests();
    Runtime rt;
    auto madeRoots = [&] {
        int n = 0;
        // Counts a root only if it has the pool's name and carries no Behaviour, so a same-named
        // object with scripts on it is not taken for the one made here.
        for (const auto& root : rt.PersistentScene().Roots())
            if (root->Name() == "SceneObjectsPool" && root->GetComponents<Behaviour>().empty()) ++n;
        return n;
    };
    EXPECT_EQ(madeRoots(), 0);
    SceneObject::Create("first")->AddComponent<DontdestroyMgr>();
    EXPECT_EQ(madeRoots(), 1);
    SceneObject::Create("second")->AddComponent<DontdestroyMgr>();
    rt.ClearScene();
    EXPECT_EQ(madeRoots(), 1) << "made once, and kept across loads";
}

struct Probe : Behaviour {
    std::vector<std::string> log;
};

// The coroutine keeps a reference to the probe, not a copy, so the probe must live until the last
// wait ends.
Routine WaitTwice(Probe& p) {
    co_await Yielders::WaitForSeconds(0.1f);
    p.log.push_back("cached");
    co_await Yielders::WaitForFixedSeconds(0);
    p.log.push_back("fixed0@" + std::to_string(Runtime::Get().GetTime().PhysicsStepCount()));
    co_await Yielders::WaitForFixedSeconds(0.05f);
    p.log.push_back("fixed@" + std::to_string(Runtime::Get().GetTime().PhysicsStepCount()));
}

TEST_F(StartupScene, YieldersCacheGameTimeWaitsAndWaitOnPhysicsTime) {
    // Compares addresses, not values: an equal duration gives back the same cached object, while 2
    // and 2.0001 are separate entries.
    EXPECT_EQ(&Yielders::WaitForSeconds(2), &Yielders::WaitForSeconds(2));
    EXPECT_NE(&Yielders::WaitForSeconds(2), &Yielders::WaitForSeconds(2.0001f));
    // Real-time waits are made afresh for each call: they leave the game-time cache alone.
    const std::size_t cached = Yielders::CachedCount();
    EXPECT_EQ(Yielders::WaitForSecondsRealtime(1.25f).Seconds, 1.25f);
    EXPECT_EQ(Yielders::WaitForSecondsRealtime(7.5f).Seconds, 7.5f);
    EXPECT_EQ(Yielders::CachedCount(), cached);

    Runtime rt;
    auto& p = SceneObject::Create("P")->AddComponent<Probe>();
    p.StartRoutine(WaitTwice(p));
    // 20 frames of 0.02 s give 0.4 s, more than the 8 steps the routine needs.
    rt.RunFrames(20, 0.02f);
    // 0.1 s of game time is 5 steps; a zero fixed wait ends at once; 0.05 s needs 3 steps.
    EXPECT_EQ(p.log, (std::vector<std::string>{"cached", "fixed0@5", "fixed@8"}));
}

TEST_F(StartupScene, GetOrAddComponentAddsOnlyOnce) {
    Runtime rt;
    SceneObject* o = SceneObject::Create("O");
    // The lookup starts from the transform, yet the probe is added to the object that owns it.
    Component& t = o->GetTransform();
    Probe& first = ClassExtension::GetOrAddComponent<Probe>(t);
    EXPECT_EQ(&ClassExtension::GetOrAddComponent<Probe>(t), &first);
    EXPECT_EQ(o->GetComponents<Probe>().size(), 1u);
}

}  // namespace
