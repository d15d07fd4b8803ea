/*
 * Checks how pooled scene objects are handed out, parked and destroyed, and who is told about it.
 * The fixture builds a template whose inactive child carries two counters, then tests call Spawn
 * and DeSpawn on the shared manager and look at pointers, active flags and counts. Destruction is
 * deferred, so some tests tick the runtime to let a pending destroy complete before they look
 * again.
 */
#include "framework/pool/ISpawnAble.h"
#include "framework/pool/Pool.h"
#include "framework/pool/PoolObj.h"
#include "framework/pool/PoolSpawnManager.h"

#include "engine/core/CoreTypes.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "tests/support/FrameStep.h"

#include <gtest/gtest.h>

namespace {

using Engine::SceneObject;
using Vesk::PoolSpawnManager;

struct Counter : Engine::Behaviour, Vesk::ISpawnAble {
    int Spawns = 0, Despawns = 0;
    void OnSpawn() override { ++Spawns; }
    void OnDespawn() override { ++Despawns; }
    static void Describe(Engine::TypeBuilder<Counter>&) {}
};

class Pools : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::RegisterCoreTypes();
        Engine::RegisterType<Counter>("PoolTestCounter");
        templateObject = SceneObject::Create("Ball");
        SceneObject* child = SceneObject::Create("Child", &templateObject->GetTransform());
        child->SetActive(false);  // inactive ones are told too
        child->AddComponent<Counter>();
        child->AddComponent<Counter>();
    }
    // Declared first, so the runtime exists before the manager is fetched and before SetUp creates
    // objects, and it is the last member to go.
    Engine::Runtime rt;
    SceneObject* templateObject = nullptr;
    PoolSpawnManager& pools = PoolSpawnManager::Instance();
};

TEST_F(Pools, TheLastParkedIsReusedFirst) {
    SceneObject* a = pools.Spawn(templateObject);
    SceneObject* b = pools.Spawn(templateObject);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    pools.DeSpawn(a);
    pools.DeSpawn(b);
    // Parking switches the object off. With a parked before b, b is on top and must be the next
    // one out, switched on again.
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(pools.Spawn(templateObject), b);
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_EQ(pools.Root().Name(), "PoolRoot");
    EXPECT_EQ(pools.Spawn(nullptr), nullptr);
}

TEST_F(Pools, EverySpawnAbleBelowIsToldEachTime) {
    SceneObject* o = pools.Spawn(templateObject);
    pools.DeSpawn(o);
    pools.Spawn(templateObject);
    // The copy's child stays inactive, yet both its counters must have heard spawn, despawn,
    // spawn: two and one. Two components of one type also show that the search does not stop at
    // the first match.
    auto counters = o->Children()[0]->GetComponents<Counter>();
    ASSERT_EQ(counters.size(), 2u);
    for (Counter* c : counters) {
        EXPECT_EQ(c->Spawns, 2);
        EXPECT_EQ(c->Despawns, 1);
    }
}

TEST_F(Pools, WhatIsNotOutIsDestroyed) {
    SceneObject* stranger = SceneObject::Create("Stranger");
    pools.DeSpawn(stranger);
    EXPECT_TRUE(stranger->IsPendingDestroy());

    SceneObject* o = pools.Spawn(templateObject);
    pools.DeSpawn(o);
    pools.DeSpawn(o);  // twice: the second destroys it
    EXPECT_TRUE(o->IsPendingDestroy());
    SceneObject* next = pools.Spawn(templateObject);
    EXPECT_NE(next, o);  // pending destroy counts as dead: never handed out again
    EXPECT_TRUE(next->IsAlive());
    rt.Tick(TestSupport::Frame);
    EXPECT_EQ(pools.PoolOf(*templateObject)->ParkedCount(), 0u);
}

TEST_F(Pools, AParkedInstanceDestroyedMeanwhileIsSkipped) {
    SceneObject* a = pools.Spawn(templateObject);
    SceneObject* b = pools.Spawn(templateObject);
    pools.DeSpawn(a);
    pools.DeSpawn(b);
    SceneObject::Destroy(b);  // pending, not yet gone
    // b was parked last and would come first, but it is pending destroy, so the pool passes over
    // it to a. After the tick nothing usable is parked, and the next spawn has to build a new
    // object.
    EXPECT_EQ(pools.Spawn(templateObject), a);
    rt.Tick(TestSupport::Frame);
    SceneObject* c = pools.Spawn(templateObject);
    EXPECT_NE(c, nullptr);
    EXPECT_NE(c, a);
}

TEST_F(Pools, AnInactiveTemplateLeavesTheActiveStateAlone) {
    templateObject->SetActive(false);
    SceneObject* o = pools.Spawn(templateObject);
    EXPECT_FALSE(o->ActiveSelf());
    // Being out of the pool is tracked in PoolObj, apart from the scene object's own active flag:
    // here the first is true while the second is false.
    EXPECT_TRUE(o->GetComponent<Vesk::PoolObj>()->IsActive);
}

}  // namespace
