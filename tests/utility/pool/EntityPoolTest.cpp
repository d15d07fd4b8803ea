/*
 * Checks the pools that reuse scene objects and plain shared objects: who gets which instance,
 * what the counts say and when idle ones are destroyed. Scene instances are grouped by the
 * template they were made from, and a pool holds one such list per template. An instance moves
 * between live and idle through spawn and return, and trimming may destroy idle ones alone. Most
 * tests call the trimming directly with chosen time steps, while the manager test lets the
 * runtime's frames drive it. The plain object pool differs in reusing the last returned object
 * first.
 */
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "tests/support/FrameStep.h"
#include "tests/support/LogCapture.h"
#include "utility/pool/EntityPool.h"
#include "utility/pool/ObjectPool.h"
#include "utility/pool/PoolManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace EntityPoolTests {

using Orlo::Pool::EntityPool;
using Orlo::Pool::EntityPoolList;
using Orlo::Pool::PoolManager;

// Two templates are enough to show which list an operation touches. They stay detached, so they
// are not part of the scene, and the runtime is declared first so that it outlives them.
class EntityPoolTest : public ::testing::Test {
protected:
    Engine::Runtime runtime;
    std::unique_ptr<Engine::SceneObject> spark = Engine::SceneObject::CreateDetached("Spark");
    std::unique_ptr<Engine::SceneObject> smoke = Engine::SceneObject::CreateDetached("Smoke");
    Engine::SceneObject* holder = Engine::SceneObject::Create("Holder");

    void Frames(int n) { runtime.RunFrames(n, TestSupport::Frame); }
};

TEST_F(EntityPoolTest, SpawnNamesNewInstancesAndReusesTheOldestIdleOne) {
    EntityPoolList list(&holder->GetTransform());
    Engine::SceneObject& a = list.Spawn(*spark);
    // A null parent means the list's own holder, as the parent check below confirms.
    Engine::SceneObject& b = list.Spawn(*spark, nullptr, {1, 2, 3});
    EXPECT_EQ(a.Name(), "Spark_1");
    EXPECT_EQ(b.Name(), "Spark_2");
    EXPECT_EQ(b.GetTransform().Position(), (Engine::Vec3{1, 2, 3}));
    EXPECT_EQ(b.GetTransform().Parent(), &holder->GetTransform());

    EXPECT_TRUE(list.DeSpawn(a));
    EXPECT_TRUE(list.DeSpawn(b));
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_EQ(&list.Spawn(*spark), &a);  // returned first, reused first
    // A reused instance keeps the name from its creation, so the number tells which object it is.
    EXPECT_EQ(a.Name(), "Spark_1");
    EXPECT_TRUE(a.ActiveSelf());
    EXPECT_EQ(list.SpawnInstancesCount(), 1);
    EXPECT_EQ(list.DeSpawnInstancesCount(), 1);
}

TEST_F(EntityPoolTest, ReturningTwiceIsRefusedAndLoggedWithoutASecondIdleEntry) {
    EntityPool pool(&holder->GetTransform(), -1, false, 5);
    Engine::SceneObject& a = pool.Spawn(*spark);
    ASSERT_TRUE(pool.DeSpawn(&a));
    TestSupport::LogCapture log;
    EXPECT_FALSE(pool.DeSpawn(&a));
    // The pool and the list inside it each guard against a second return, with messages of their
    // own. Calling the list directly bypasses the pool's check.
    EXPECT_FALSE(pool[*spark].DeSpawn(a));
    EXPECT_TRUE(log.Contains("returned already", Engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("already idle", Engine::LogLevel::Warning));
    EXPECT_EQ(pool.DeSpawnCount(), 1);
    // A second entry would hand the same object to two callers.
    Engine::SceneObject& first = pool.Spawn(*spark);
    Engine::SceneObject& second = pool.Spawn(*spark);
    EXPECT_NE(&first, &second);
}

TEST_F(EntityPoolTest, DeSpawnOfAnUnknownInstanceLeavesItActive) {
    EntityPool pool;
    Engine::SceneObject* stranger = Engine::SceneObject::Create("Stranger");
    // This spawn gives the pool a list to search, so the refusal does not come merely from the
    // pool being empty.
    pool.Spawn(*spark);
    EXPECT_FALSE(pool.DeSpawn(stranger));
    EXPECT_TRUE(stranger->ActiveSelf());
    // The cast gives the null pointer a type, so that the call takes a pointer argument.
    EXPECT_FALSE(pool.DeSpawn(static_cast<Engine::SceneObject*>(nullptr)));
}

TEST_F(EntityPoolTest, CountsFollowTheListsEvenWhenAnInstanceIsDestroyedOutside) {
    EntityPool pool;
    Engine::SceneObject& a = pool.Spawn(*spark);
    Engine::SceneObject& b = pool.Spawn(*smoke);
    pool.Spawn(*smoke);
    pool.DeSpawn(&b);
    EXPECT_EQ(pool.SpawnCount(), 2);
    EXPECT_EQ(pool.DeSpawnCount(), 1);
    // One spark and one smoke are live and one smoke is idle, which makes 2 + 1 = 3. Destroying a
    // live and an idle instance from outside must then lower both counts without any call on the
    // pool.
    EXPECT_EQ(pool.Count(), 3);
    Engine::SceneObject::Destroy(&a);
    Engine::SceneObject::Destroy(&b);
    EXPECT_EQ(pool.SpawnCount(), 1);
    EXPECT_EQ(pool.DeSpawnCount(), 0);
    EXPECT_EQ(pool.Count(), 1);
    Engine::SceneObject& fresh = pool.Spawn(*smoke);  // the destroyed idle one is not handed out
    EXPECT_TRUE(fresh.IsAlive());
}

TEST_F(EntityPoolTest, TheCapTrimsOneIdleInstancePerFrameOldestFirstAndNeverALiveOne) {
    // Five idle instances against a cap of 3 leave two to remove. The first two calls take one
    // each, and the third must do nothing.
    EntityPool pool(&holder->GetTransform(), 3, false, 5);
    std::vector<Engine::SceneObject*> made = pool.SpawnList(*spark, nullptr, 5);
    for (auto* o : made) pool.DeSpawn(o);
    // The references are taken before trimming, because the raw pointers in made would dangle once
    // their objects are destroyed.
    std::vector<Engine::Ref<Engine::SceneObject>> refs(made.begin(), made.end());
    pool.Trim(TestSupport::Frame);
    pool.Trim(TestSupport::Frame);
    pool.Trim(TestSupport::Frame);
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_FALSE(refs[0]);
    EXPECT_FALSE(refs[1]);
    EXPECT_TRUE(refs[2]);

    // Four live and none idle: over the cap, but live instances belong to their callers.
    EntityPool live(&holder->GetTransform(), 2, true, 0.1f);
    std::vector<Engine::Ref<Engine::SceneObject>> held;
    for (auto* o : live.SpawnList(*smoke, nullptr, 4)) held.emplace_back(o);
    for (int i = 0; i < 30; ++i) live.Trim(TestSupport::Frame);
    for (const auto& r : held) EXPECT_TRUE(r);
    EXPECT_EQ(live.SpawnCount(), 4);
}

TEST_F(EntityPoolTest, TheTimerTrimsOneIdleInstanceOfTheFirstListPerInterval) {
    EntityPool pool(&holder->GetTransform(), -1, true, 5);
    for (const auto* source : {spark.get(), smoke.get()})
        for (auto* o : pool.SpawnList(*source, nullptr, 2)) pool.DeSpawn(o);
    // The 4.9 s stay below the 5 s interval. The next step of 0.2 s reaches 5.1 s and removes one
    // spark, and the 5.1 s after that remove the second. Smoke is untouched, since the spark list
    // comes first.
    for (int i = 0; i < 49; ++i) pool.Trim(0.1f);  // 4.9 s
    EXPECT_EQ(pool[*spark].AllInstancesCount(), 2);
    pool.Trim(0.2f);
    EXPECT_EQ(pool[*spark].AllInstancesCount(), 1);
    EXPECT_EQ(pool[*smoke].AllInstancesCount(), 2);
    for (int i = 0; i < 51; ++i) pool.Trim(0.1f);
    EXPECT_EQ(pool[*spark].AllInstancesCount(), 0);
    EXPECT_EQ(pool[*smoke].AllInstancesCount(), 2);
}

// One row pairs the values passed to Set with those the pool must report afterwards.
struct SettingsCase {
    int Max;
    float Interval;
    int StoredMax;
    float StoredInterval;
};

TEST_F(EntityPoolTest, SettingsAreClampedAndAnIntervalOfZeroIsTheShortestInterval) {
    // The cap is held between -1 and 99999, the interval between 0.1 and 99999. NaN needs care
    // because it compares false with both limits, so simple comparisons could let it through; it
    // must become 0.1.
    const SettingsCase cases[] = {
        {0, 0.0f, 0, 0.1f},          {-7, -3.0f, -1, 0.1f},      {100000, 1e9f, 99999, 99999.0f},
        {3, 0.05f, 3, 0.1f},         {5, 2.5f, 5, 2.5f},         {1, std::numeric_limits<float>::quiet_NaN(), 1, 0.1f},
    };
    for (const SettingsCase& c : cases) {
        EntityPool pool;
        pool.Set(c.Max, true, c.Interval);
        EXPECT_EQ(pool.MaxInstances(), c.StoredMax) << c.Max;
        EXPECT_FLOAT_EQ(pool.AutoDestroyInterval(), c.StoredInterval) << c.Interval;
    }
    // Interval 0: one idle instance per 0.1 s, at most one a frame however long the frame.
    EntityPool pool(&holder->GetTransform(), -1, true, 0);
    for (auto* o : pool.SpawnList(*spark, nullptr, 10)) pool.DeSpawn(o);
    // A frame of 10 s covers a hundred intervals yet removes one instance, and the surplus is not
    // saved up: the next six frames remove none.
    pool.Trim(10.0f);
    EXPECT_EQ(pool.Count(), 9);
    for (int i = 0; i < 6; ++i) pool.Trim(TestSupport::Frame);  // 0.1 s: not yet strictly past
    EXPECT_EQ(pool.Count(), 9);
    pool.Trim(TestSupport::Frame);
    EXPECT_EQ(pool.Count(), 8);
}

TEST_F(EntityPoolTest, PreLoadLeavesTheInstancesIdleInTheOrderMade) {
    EntityPool pool(&holder->GetTransform(), -1, false, 5);
    // Without a template there is nothing to group by, so not even an empty list may be created.
    pool.PreLoad(nullptr, 3);
    EXPECT_EQ(pool.ListCount(), 0u);
    pool.PreLoad(spark.get(), 3);
    EXPECT_EQ(pool.DeSpawnCount(), 3);
    // Idle instances are reused oldest first, so getting the first name proves that preloading
    // returned them in creation order.
    EXPECT_EQ(pool.Spawn(*spark).Name(), "Spark_1");
}

class Runner : public Engine::Behaviour {};

TEST_F(EntityPoolTest, PreLoadAsyncPausesAfterEveryIntervalOfEitherPhase) {
    EntityPool pool(&holder->GetTransform(), -1, false, 5);
    auto& runner = holder->AddComponent<Runner>();
    // The arguments ask for 5 instances with an interval of 2, so pauses fall after indexes 0, 2
    // and 4 in both phases. Starting the routine runs it to the first pause, which is why one
    // instance exists before a frame has passed.
    runner.StartRoutine(pool.PreLoadAsync(spark.get(), 5, nullptr, 2));
    // Spawns 0 | 1 2 | 3 4 | returns 0 | 1 2 | 3 4: the first step runs at once.
    const int spawnedAfterFrame[] = {3, 5, 5, 5, 5};
    // The third frame returns index 0, the fourth 1 and 2, the fifth 3 and 4, giving 1, 3 and 5
    // idle. The total stays at 5, since returning moves instances without destroying them.
    const int idleAfterFrame[] = {0, 0, 1, 3, 5};
    EXPECT_EQ(pool.SpawnCount(), 1);
    for (int f = 0; f < 5; ++f) {
        Frames(1);
        EXPECT_EQ(pool.Count(), spawnedAfterFrame[f]) << "frame " << f;
        EXPECT_EQ(pool.DeSpawnCount(), idleAfterFrame[f]) << "frame " << f;
    }
}

TEST_F(EntityPoolTest, ClearWithoutDestroyForgetsInstancesButLeavesThemInTheScene) {
    EntityPool pool;
    Engine::Ref<Engine::SceneObject> a(&pool.Spawn(*spark));
    // Passing false drops the pool's entries but not the objects, so the reference stays valid
    // although the pool no longer knows the instance.
    pool.Clear(false);
    EXPECT_TRUE(a);
    EXPECT_FALSE(pool.Contains(a.Get()));
    pool.Spawn(*spark);
    pool.Clear();
    EXPECT_EQ(pool.Count(), 0);
}

TEST_F(EntityPoolTest, TheManagerMakesPoolsWithHoldersAndTrimsThemEveryFrame) {
    // Get serves this runtime although the manager of an earlier test's runtime is gone.
    PoolManager* manager = PoolManager::Get();
    ASSERT_NE(manager, nullptr);
    EntityPool& effects = manager->CreatePool("Effect", 1, false, 5);
    // Looking up an existing name must give the same pool, not make a second one.
    EXPECT_EQ(&(*manager)["Effect"], &effects);
    EXPECT_EQ(effects.MaxInstances(), 1);
    ASSERT_NE(manager->Holder("Effect"), nullptr);
    EXPECT_EQ(manager->Holder("Effect")->Owner().Name(), "Effect");
    for (auto* o : effects.SpawnList(*spark, nullptr, 3)) effects.DeSpawn(o);
    // Three idle instances against a cap of 1 need two frames at one removal per frame; nothing
    // here calls Trim.
    Frames(2);
    EXPECT_EQ(effects.Count(), 1);

    // The old holder stays alive through the reference check, so a new holder cannot have its
    // address and comparing pointers below is meaningful.
    Engine::Ref<Engine::Transform> oldHolder(manager->Holder("Effect"));
    manager->Clear(false);
    EXPECT_TRUE(oldHolder);
    EXPECT_EQ(manager->PoolCount(), 0u);
    (*manager)["Effect"];
    // Indexing with an unknown name created the pool afresh, together with a new holder.
    EXPECT_NE(manager->Holder("Effect"), oldHolder.Get());
    manager->Clear();
    Frames(1);
    EXPECT_EQ(manager->PoolCount(), 0u);
    // Clearing empties the manager but does not replace it.
    EXPECT_EQ(PoolManager::Get(), manager);
}

TEST(ObjectPool, ReusesTheLastReturnedAndCountsFromItsLists) {
    struct Bullet {
        int Id = 0;
    };
    Orlo::Pool::ObjectPool<std::string, Bullet> pool;
    int spawned = 0, returned = 0;
    // The callbacks count completed operations, so a refused return must leave its counter
    // unchanged.
    pool.OnSpawn() = [&](const std::shared_ptr<Bullet>&) { ++spawned; };
    pool.OnDeSpawn() = [&](const std::shared_ptr<Bullet>&) { ++returned; };
    auto a = pool.Spawn("red");
    auto b = pool.Spawn("red");
    auto c = pool.Spawn("blue");
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_TRUE(pool.DeSpawn(a));
    EXPECT_TRUE(pool.DeSpawn(b));
    TestSupport::LogCapture log;
    EXPECT_FALSE(pool.DeSpawn(b));
    EXPECT_TRUE(log.Contains("returned twice"));
    // Three calls were made, but the repeated one was refused and did not fire the callback.
    EXPECT_EQ(returned, 2);
    EXPECT_EQ(pool.SpawnCount(), 1);
    EXPECT_EQ(pool.DeSpawnCount(), 2);
    EXPECT_EQ(pool.Spawn("red"), b);  // the last returned comes back first
    // Reuse counts as a spawn as well: three new bullets and one reused make 4.
    EXPECT_EQ(spawned, 4);
    pool.DeSpawnAll(true);
    // Before the call, b and c were live and a was idle. Moving the live ones to idle would keep
    // the count at 3, so the 1 shows that with true they are dropped from the pool.
    EXPECT_EQ(pool.Count(), 1);
    // An object the pool never handed out is refused instead of being adopted.
    EXPECT_FALSE(pool.DeSpawn(std::make_shared<Bullet>()));
}

}  // namespace EntityPoolTests
