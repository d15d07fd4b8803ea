/*
 * Checks what the scene pool lends, takes back and builds: effects, tiles, balls, textures and
 * whole levels. Most tests take something, hand it back or clear the level, and then compare the
 * parked counts or the object that comes out next. Level tests call InitStageInfo before
 * GenerateLevel and also read LevelInfoAnalysis, which holds the ground and the holes of the
 * current level and is reset when that level is cleared. The parameterized tests at the end go
 * through GameMain::BuildLevel and check that a refused level leaves nothing behind that could
 * disturb the next one.
 */
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/gameplay/EffectController.h"
#include "game/gameplay/GroundBlockHoleItem.h"
#include "tests/game/gameplay/PlayFixture.h"

using namespace Engine;
using PlayTest::Frame;

namespace {

class ScenePool : public PlayTest::Play {};

// Counts only children that are alive, so an instance that was destroyed but is still listed under
// the parent does not add to the number.
int CountLevels(const SceneObjectsPool& pool, std::string_view name) {
    int n = 0;
    for (const auto& child : pool.SceneObjParent()->Owner().Children()) n += child->IsAlive() && child->Name() == name;
    return n;
}

}  // namespace

TEST_F(ScenePool, PreloadParksFifteenInactiveEffectsOfEachType) {
    for (EffectType type : {EffectType::BallPot, EffectType::BallDisappear, EffectType::lanse, EffectType::zise}) {
        EXPECT_EQ(Pool().ParkedEffectCount(type), 15u) << ToString(type);
    }
    int controllers = 0;
    for (const auto& child : Pool().EffectObjParent()->Owner().Children()) {
        EXPECT_FALSE(child->ActiveSelf());
        controllers += child->GetComponent<EffectController>() != nullptr;
    }
    // Four types with 15 effects each make 60, and each one carries the controller that later
    // returns it to the pool.
    EXPECT_EQ(controllers, 60);
}

TEST_F(ScenePool, ASixteenthEffectIsMadeAndParkedWhenItsParticlesDie) {
    std::vector<SceneObject*> taken;
    // The first 15 empty the parked list and the last one has to be made on demand. It joins the
    // others when it is done, so 16 are parked in the end.
    for (int i = 0; i < 16; ++i) taken.push_back(Pool().GetEffectObject(EffectType::lanse));
    EXPECT_EQ(Pool().ParkedEffectCount(EffectType::lanse), 0u);
    for (SceneObject* e : taken) {
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->ActiveSelf());
        EXPECT_EQ(e->GetComponent<EffectController>()->Type, EffectType::lanse);
    }
    // Nothing is handed back by hand: stepping frames lets each effect notice that its particles
    // are dead and park itself.
    rt->RunFrames(60, Frame);  // the sparks live well under a second
    EXPECT_EQ(Pool().ParkedEffectCount(EffectType::lanse), 16u);
    for (SceneObject* e : taken) EXPECT_FALSE(e->ActiveSelf());
}

TEST_F(ScenePool, GeneratingALevelTwiceLeavesOneInstance) {
    GameDataMgr::Instance().InitStageInfo(3);
    ASSERT_NE(Pool().GenerateLevel(3), nullptr) << log.Joined();
    ASSERT_NE(Pool().GenerateLevel(3), nullptr) << log.Joined();
    // No frame runs between the two builds, so the first instance must already be out of the count
    // when the second one stands.
    EXPECT_EQ(CountLevels(Pool(), "Fixture_Split"), 1);
    EXPECT_NE(Pool().LevelInstance(3), nullptr);
}

TEST_F(ScenePool, ALevelWithoutTemplateBuildsNothingAndNamesItsNumber) {
    EXPECT_EQ(Pool().GenerateLevel(99), nullptr);
    EXPECT_TRUE(log.Contains("=== Level 99's prefab is load failure. ===", LogLevel::Error));
    EXPECT_EQ(Pool().LevelInstance(99), nullptr);
    EXPECT_EQ(Pool().SceneObjParent()->ChildCount(), 0);
}

TEST_F(ScenePool, ClearingALevelThatIsNotThereLeavesTheAnalysisAlone) {
    GameDataMgr::Instance().InitStageInfo(1);
    ASSERT_NE(Pool().GenerateLevel(1), nullptr);
    ASSERT_TRUE(LevelInfoAnalysis::Instance().IsInitialized());
    // Level 1 is the one built. Clearing another number must not reset the analysis, or the
    // running level would lose its holes.
    Pool().ClearLevelScene(2);
    EXPECT_TRUE(LevelInfoAnalysis::Instance().IsInitialized());
    EXPECT_EQ(LevelInfoAnalysis::Instance().HoleCount(), 1u);
    Pool().ClearLevelScene(1);
    EXPECT_FALSE(LevelInfoAnalysis::Instance().IsInitialized());
    EXPECT_EQ(LevelInfoAnalysis::Instance().HoleCount(), 0u);
}

TEST_F(ScenePool, AParkedObjectTakenAgainGoesUnderTheParentAskedFor) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    SceneObject* tile = Pool().GetSceneObject(SceneObjectType::GroundNoHole, &a->GetTransform(), {1, 0, 2});
    ASSERT_NE(tile, nullptr);
    Pool().RecycleObjects(SceneObjectType::GroundNoHole, tile);
    EXPECT_FALSE(tile->ActiveSelf());
    SceneObject* again = Pool().GetSceneObject(SceneObjectType::GroundNoHole, &b->GetTransform(), {3, 0, 4});
    // Parking keeps the object, so the same one comes back and has to be given the new parent and
    // position in place of the old ones.
    EXPECT_EQ(again, tile);
    EXPECT_EQ(again->GetTransform().Parent(), &b->GetTransform());
    EXPECT_EQ(again->GetTransform().LocalPosition(), Vec3(3, 0, 4));
    EXPECT_TRUE(again->ActiveSelf());

    // A parked object destroyed elsewhere is never handed out.
    Pool().RecycleObjects(SceneObjectType::GroundNoHole, again);
    SceneObject::DestroyNow(again);
    SceneObject* fresh = Pool().GetSceneObject(SceneObjectType::GroundNoHole, &b->GetTransform(), {});
    ASSERT_NE(fresh, nullptr);
    // Checked for life and not against the old pointer, because a new object may be given the
    // address of the destroyed one.
    EXPECT_TRUE(fresh->IsAlive());
}

TEST_F(ScenePool, AParkedBallComesBackAtRest) {
    SceneObject* ball = Pool().GetSceneObject(SceneObjectType::LauncherObject, Pool().SceneObjParent(), {});
    ASSERT_NE(ball, nullptr) << log.Joined();
    auto* body = ball->GetComponent<RigidBody>();
    ASSERT_NE(body, nullptr);
    rt->RunFrames(2, Frame);
    // Parked while it rolls: a body out of the world keeps its velocity.
    body->SetVelocity({3, 0, -2});
    Pool().RecycleObjects(SceneObjectType::LauncherObject, ball);
    ASSERT_EQ(Pool().GetSceneObject(SceneObjectType::LauncherObject, Pool().SceneObjParent(), {}), ball);
    // Both velocities have to be cleared on the way through the pool, or the next ball would start
    // out rolling with the last one's speed.
    EXPECT_EQ(body->Velocity(), Vec3::Zero());
    EXPECT_EQ(body->AngularVelocity(), Vec3::Zero());
}

TEST_F(ScenePool, AKindWithoutRowGivesNone) {
    EXPECT_EQ(Pool().GetSceneObject(static_cast<SceneObjectType>(42), nullptr, {}), nullptr);
}

TEST_F(ScenePool, TheResultEffectIsSilentWhenSwitchedOff) {
    Pool().ShowResultEffect();
    Pool().HideResultEffect();
    EXPECT_EQ(Pool().ResultEffect(), nullptr);
}

TEST_F(ScenePool, ARecycledAlphaTextureIsBlankWhenLentAgain) {
    std::shared_ptr<Texture2D> t = Pool().GetAlphaTexture();
    ASSERT_EQ(t->Width(), 256);
    EXPECT_EQ(t->Format(), TextureFormat::Alpha8);
    SceneObjectsPool::TestAlphaTexture(*t);
    // Paints the texture first: without a pixel at 1 here, the 0 read after recycling would prove
    // nothing.
    EXPECT_EQ(t->GetPixel(10, 60).a, 1.0f);
    Pool().RecycleAlphaTexture(t);
    std::shared_ptr<Texture2D> again = Pool().GetAlphaTexture();
    EXPECT_EQ(again, t);
    EXPECT_EQ(again->GetPixel(10, 60).a, 0.0f);
    Pool().DestroyAllObjects();
}

TEST_F(ScenePool, PlainTilesOutliveTheLevelAndReturnToTheirCells) {
    GameDataMgr::Instance().InitStageInfo(1);
    ASSERT_NE(Pool().GenerateLevel(1), nullptr);
    LevelInfoAnalysis& ground = LevelInfoAnalysis::Instance();
    const int holeIndex = 4 + 9 * 2;
    ASSERT_NE(ground.HoleGround(holeIndex), nullptr);
    // The hole takes the place of the plain tile in cell 22, which is switched off and not
    // destroyed, so it can come back once the level is cleared.
    EXPECT_FALSE(ground.NoHoleGround(holeIndex)->ActiveSelf());
    EXPECT_EQ(ground.TargetNum(), 1);

    SceneObject* corner = ground.NoHoleGround(0);
    corner->GetTransform().SetLocalPosition({50, 50, 50});  // knocked out of place
    Pool().ClearLevelScene(1);
    // Gives destruction that waits for the end of a frame its chance, so that a tile tied to the
    // level would be missing in the loop below.
    rt->Tick(Frame);
    for (int i = 0; i < 9 * 17; ++i) ASSERT_NE(ground.NoHoleGround(i), nullptr) << i;
    EXPECT_TRUE(ground.NoHoleGround(holeIndex)->ActiveSelf());

    GameDataMgr::Instance().InitStageInfo(2);
    ASSERT_NE(Pool().GenerateLevel(2), nullptr);
    EXPECT_EQ(ground.NoHoleGround(0), corner);
    // Column c and row r lie at x = c - 4 and z = 8 - r: tile 0 is at (-4, 0, 8), and tile 152,
    // column 8 of row 16, at (4, 0, -8).
    EXPECT_EQ(corner->GetTransform().Position(), Vec3(-4, 0, 8));
    EXPECT_EQ(ground.NoHoleGround(9 * 17 - 1)->GetTransform().Position(), Vec3(4, 0, -8));
    EXPECT_EQ(ground.TargetNum(), 0);
    EXPECT_EQ(ground.HoleCount(), 0u);
}

TEST_F(ScenePool, ALevelWithoutAGridHasNoTargetsAndSaysSo) {
    GameDataMgr::Instance().InitStageInfo(1);
    ASSERT_NE(Pool().GenerateLevel(1), nullptr);
    // Starts from one target on purpose, so that a count carried over from level 1 would show as 1
    // for the level without a grid.
    ASSERT_EQ(LevelInfoAnalysis::Instance().TargetNum(), 1);
    Pool().ClearLevelScene(1);
    GameDataMgr::Instance().InitStageInfo(7);
    ASSERT_NE(Pool().GenerateLevel(7), nullptr);
    EXPECT_EQ(LevelInfoAnalysis::Instance().TargetNum(), 0);
    EXPECT_TRUE(log.Contains("Level 7 has no hole grid", LogLevel::Error));
}

TEST_F(ScenePool, ALevelWithoutLevelSceneIsReportedAndNotWired) {
    GameDataMgr::Instance().InitStageInfo(11);
    EXPECT_EQ(Pool().GenerateLevel(11), nullptr);
    EXPECT_TRUE(log.Contains("=== Level 11's prefab is load failure. === no LevelScene at its root", LogLevel::Error));
    // The check for a LevelScene has to come before the ground is laid out, so that a refused
    // level leaves the analysis untouched.
    EXPECT_FALSE(LevelInfoAnalysis::Instance().IsInitialized()) << "no ground was laid out for it";
    Pool().ClearLevelScene(11);
    EXPECT_EQ(Pool().LevelInstance(11), nullptr);
}

TEST_F(ScenePool, TheLastOfThreeHolesCompletesTheLevel) {
    GameDataMgr::Instance().InitStageInfo(10);
    ASSERT_NE(Pool().GenerateLevel(10), nullptr);
    LevelInfoAnalysis& ground = LevelInfoAnalysis::Instance();
    ASSERT_EQ(ground.TargetNum(), 3);
    EXPECT_EQ(ground.HoleCount(), 3u);
    // Pots are reported directly, without balls. Two of three leave the level open and the third
    // completes it.
    ground.Pot();
    ground.Pot();
    EXPECT_FALSE(GameDataMgr::Instance().IsComplete);
    ground.Pot();
    EXPECT_TRUE(GameDataMgr::Instance().IsComplete);
}

namespace {

// A level that cannot be built, with the text that must follow the common error message and so
// tells which check refused it.
struct FailedBuild {
    uint32_t Level;
    const char* Cause;
};

class FailedBuilds : public ScenePool, public ::testing::WithParamInterface<FailedBuild> {};

// Adds up the listeners of the seven messages named here. The sum before and after a failed build
// must match, as a leftover object would still answer the pointer or game messages.
std::size_t BusListeners() {
    std::size_t n = 0;
    for (std::string_view name : {MsgName::MouseDown, MsgName::MouseUp, MsgName::MouseDrag, MsgName::GameStart,
                                  MsgName::GameOver, MsgName::GameExit, MsgName::ClearSplitCntTip})
        n += MsgDispather::Instance().ListenerCount(name);
    return n;
}

}  // namespace

TEST_P(FailedBuilds, LeaveNoLevelNorListenerAndTheNextLevelLaunchesOneBall) {
    const FailedBuild& c = GetParam();
    const std::size_t listeners = BusListeners();
    GameDataMgr::Instance().InitStageInfo(c.Level);
    EXPECT_FALSE(GameMain::Instance().BuildLevel(c.Level));
    EXPECT_TRUE(log.Contains("=== Level " + std::to_string(c.Level) + "'s prefab is load failure. === " + c.Cause,
                             LogLevel::Error))
        << log.Joined();
    EXPECT_EQ(Pool().LevelInstance(c.Level), nullptr);
    int alive = 0;
    for (const auto& child : Pool().SceneObjParent()->Owner().Children()) alive += child->IsAlive();
    // Counted before any frame runs, so the failed build has to be torn down at once and not at
    // the end of the frame.
    EXPECT_EQ(alive, 0) << "nothing of the failed build stays";
    EXPECT_EQ(BusListeners(), listeners);

    StartLevel(1);
    Launch({0, 0, 6});
    rt->Tick(Frame);
    // A launcher left over from the failed build would hear the same release and send off a second
    // ball.
    EXPECT_EQ(Balls().MovingCount(), 1u) << "one release, one ball";
}

// Level 7 passes GenerateLevel in the pool, as the test without a grid shows, and is refused only
// by BuildLevel. The last argument names the cases by level, for example Level11.
INSTANTIATE_TEST_SUITE_P(EachCheck, FailedBuilds,
                         ::testing::Values(FailedBuild{11, "no LevelScene at its root"},
                                           FailedBuild{12, "its LevelScene cannot wire it"},
                                           FailedBuild{7, "no hole to pot"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.Level); });
