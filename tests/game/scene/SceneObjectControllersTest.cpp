/*
 * Tests small scene components one at a time, without building a level: the generator that names
 * and records objects, the component that looks up an object's row and recycles it, the smoke
 * switched by game messages, and the trigger marker. Each test makes its own objects on the
 * fixture's runtime and pool. Frames are stepped only where triggers or the component's first
 * frame need them.
 */
#include "engine/core/Instantiate.h"
#include "engine/physics/SphereCollider.h"
#include "game/scene/CameraChildrenCtrl.h"
#include "game/scene/SceneObjectBase.h"
#include "game/scene/SceneObjectCtrl.h"
#include "game/scene/TargetChildObject.h"
#include "tests/game/gameplay/PlayFixture.h"

using namespace Engine;
using PlayTest::Frame;

namespace {

class Controllers : public PlayTest::Play {};

}  // namespace

TEST_F(Controllers, GeneratedObjectsAreNamedInTurnAndRecordedUnderConsecutiveUids) {
    auto& gen = SceneObject::Create("Generator")->AddComponent<SceneObjectCtrl>();
    gen.Init();
    SceneObject* a = gen.GenerateSceneObject(SceneObjectType::GroundNoHole, nullptr, {1, 0, 0}, {2, 2, 2});
    SceneObject* b = gen.GenerateSceneObject(SceneObjectType::GroundNoHole, nullptr, {2, 0, 0}, Vec3::One());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->Name(), "GroundNoHole_0");
    EXPECT_EQ(b->Name(), "GroundNoHole_1");
    EXPECT_EQ(a->GetTransform().LocalScale(), Vec3(2, 2, 2));
    ASSERT_EQ(gen.Objects().size(), 2u);
    // The first uid is read, not assumed; what counts is that the next object gets the one after
    // it.
    const uint32_t first = gen.Objects().begin()->first;
    EXPECT_EQ(gen.LastUid(), first + 1);
    EXPECT_EQ(gen.Objects().at(first).SceneObj.Get(), a);
    EXPECT_EQ(gen.Objects().at(first).State, SceneObjectState::Normal);

    EXPECT_EQ(gen.GenerateSceneObject(static_cast<SceneObjectType>(42), nullptr, {}, Vec3::One()), nullptr);
    EXPECT_EQ(gen.ObjectIndex(), 2) << "a kind without template takes no number";

    // Inactive recorded objects stay in the scene; active ones go at once; all are forgotten.
    Ref<SceneObject> kept = b;
    b->SetActive(false);
    // Plain pointers could not show which object is gone, while a Ref turns empty when its object
    // is destroyed.
    Ref<SceneObject> gone = a;
    gen.RecycleAllObjects();
    EXPECT_FALSE(gone);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(gen.Objects().empty());
}

TEST_F(Controllers, ASceneObjectKnowsItsRowAndGoesBackToThePool) {
    SceneObject* tile = Pool().GetSceneObject(SceneObjectType::GroundHole, nullptr, {});
    auto& base = tile->AddComponent<SceneObjectBase>();
    base.Init(SceneObjectType::GroundHole);
    EXPECT_FLOAT_EQ(base.GetLength(), 1.0f);
    EXPECT_FLOAT_EQ(base.GetHalfLength(), 0.5f);
    EXPECT_EQ(base.GetScore(), 10);
    base.Recycle();
    EXPECT_FALSE(tile->ActiveSelf());
    EXPECT_EQ(Pool().ParkedCount(SceneObjectType::GroundHole), 1u);
    // An unknown kind has to drop the earlier row, so the length falls from 1 to 0 and does not
    // keep the old value.
    base.Init(static_cast<SceneObjectType>(42));
    EXPECT_EQ(base.GetLength(), 0.0f);
}

TEST_F(Controllers, TheCameraSmokeShowsDuringPlayOnly) {
    // Built as a template is, so the reference is set before the component is created.
    auto proto = SceneObject::CreateDetached("CameraChildren");
    SceneObject& protoSmoke = proto->AdoptChild(SceneObject::CreateDetached("Smoke"));
    proto->AddComponent<CameraChildrenCtrl>();
    const TypeInfo* type = TypeRegistry::Instance().Find<CameraChildrenCtrl>();
    // The reference points at the template's own smoke. Instantiate has to redirect it to the
    // copy's child, or the messages below would leave liveSmoke unchanged.
    type->FindField("m_SmokeEffect")->Set(proto->GetComponent<CameraChildrenCtrl>(), std::any(Ref<SceneObject>(&protoSmoke)));
    SceneObject* live = Instantiate(*proto);
    SceneObject* liveSmoke = &live->GetTransform().GetChild(0).Owner();
    EXPECT_FALSE(liveSmoke->ActiveSelf()) << "hidden when created";
    rt->Tick(Frame);
    MsgDispather::Instance().Dispatcher(MsgName::GameStart, {});
    EXPECT_TRUE(liveSmoke->ActiveSelf());
    MsgDispather::Instance().Dispatcher(MsgName::GameOver, {});
    EXPECT_FALSE(liveSmoke->ActiveSelf());
    MsgDispather::Instance().Dispatcher(MsgName::GameStart, {});
    // The smoke was started again just before, so this shows that GameExit hides it without help
    // from GameOver.
    MsgDispather::Instance().Dispatcher(MsgName::GameExit, {});
    EXPECT_FALSE(liveSmoke->ActiveSelf());
    SceneObject::DestroyNow(live);
    EXPECT_EQ(MsgDispather::Instance().ListenerCount(MsgName::GameStart), 0u) << "unregistered when destroyed";
}

TEST_F(Controllers, ATargetWithoutCallbackIgnoresWhatEntersIt) {
    SceneObject* target = SceneObject::Create("Target");
    target->AddComponent<SphereCollider>().SetTrigger(true);
    auto& marker = target->AddComponent<TargetChildObject>();
    SceneObject* ball = Pool().GetSceneObject(SceneObjectType::LauncherObject, nullptr, {0, 0.8f, 0});
    ASSERT_NE(ball, nullptr);
    // The ball already lies in the target here, so an entry can happen while no callback is set.
    rt->RunFrames(3, Frame);  // no callback: nothing happens, nothing breaks
    int calls = 0;
    marker.m_TrrigerEnterCallback = [&](Collider&, Transform& t) {
        ++calls;
        // The callback is handed the target's own transform, not that of the ball.
        EXPECT_EQ(&t, &target->GetTransform());
    };
    // Moved out for a few frames first, because only a new entry calls back; coming back to the
    // centre then gives exactly one call.
    ball->GetTransform().SetPosition({5, 0.8f, 5});
    rt->RunFrames(3, Frame);
    ball->GetTransform().SetPosition({0, 0.8f, 0});
    rt->RunFrames(3, Frame);
    EXPECT_EQ(calls, 1);
}
