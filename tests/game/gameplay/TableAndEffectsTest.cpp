/*
 * Checks how a wall hit lights a quarter of the table, from the choice of the quarter to the
 * lights and the pooled effect it uses. QuarterOf is tested alone with plain values; the other
 * flash tests build level 2 and call StartLineFlash directly or let a launched ball hit the wall.
 * An effect in use is missing from the pool's parked ones, so a drop of one in that count shows
 * that a flash took one. The last test follows an effect back into the pool.
 */
#include "engine/animation/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/BlockItem.h"
#include "game/gameplay/TableController.h"
#include "tests/game/gameplay/PlayFixture.h"

using namespace Engine;
using PlayTest::Frame;

namespace {

class TableFlash : public PlayTest::Play {
protected:
    // Reads the colour as this renderer resolves it, with its own override, not the shared
    // material's. It looks inside level 2, so that level must be built first; "ru_top" becomes
    // "Table/Lights/Lightru_top".
    float LightAlpha(std::string_view light) {
        Transform* t = Pool().LevelInstance(2)->GetTransform().Find(std::string("Table/Lights/Light") + std::string(light));
        return t->Owner().GetComponent<Renderer>()->ResolveColor("_TintColor").a;
    }
    // Changes to what the level checks while it is built, such as the alpha lists, have to be made
    // before StartLevel.
    Common::Data::GameConfig& Settings() {
        // The tests' own copy of the tables: changing it here changes no file.
        return const_cast<Common::Data::GameConfig&>(*GameMain::Instance().StaticData().GameCfg());
    }
};

struct QuarterCase {
    WallPosType Wall;
    Vec3 Point;
    FlashDir Quarter;
};

}  // namespace

// The top and bottom walls are split by x and the side walls by z, and exactly 0 falls to the left
// or lower quarter. An inner wall gives LeftUp whatever the point: (3, 0, -3) would otherwise be
// right and down.
TEST(TableQuarters, AHitLightsTheQuarterOfItsWallAndSide) {
    const QuarterCase cases[] = {
        {WallPosType::Up, {0.0f, 0, 8.5f}, FlashDir::LeftUp},  // strictly greater than 0
        {WallPosType::Up, {0.1f, 0, 8.5f}, FlashDir::RightUp},
        {WallPosType::Down, {2, 0, -8.5f}, FlashDir::RightDown},
        {WallPosType::Down, {-2, 0, -8.5f}, FlashDir::LeftDown},
        {WallPosType::Left, {-4.5f, 0, 3}, FlashDir::LeftUp},
        {WallPosType::Left, {-4.5f, 0, 0}, FlashDir::LeftDown},
        {WallPosType::Right, {4.5f, 0, 3}, FlashDir::RightUp},
        {WallPosType::Right, {4.5f, 0, -3}, FlashDir::RightDown},
        {WallPosType::Inner, {3, 0, -3}, FlashDir::LeftUp},
    };
    for (const QuarterCase& c : cases)
        EXPECT_EQ(TableController::QuarterOf(c.Wall, c.Point), c.Quarter) << static_cast<int>(c.Wall);
}

TEST_F(TableFlash, OneQuarterFlashesOnceAtATimeAndOthersOnTheirOwn) {
    StartLevel(2);
    TableController* table = TableController::Instance();
    ASSERT_NE(table, nullptr);
    EXPECT_FLOAT_EQ(LightAlpha("ru_top"), 0.35f);
    const std::size_t purple = Pool().ParkedEffectCount(EffectType::zise);
    const std::size_t blue = Pool().ParkedEffectCount(EffectType::lanse);

    table->StartLineFlash(WallPosType::Up, {1, 0.8f, 8.5f});
    // Up at x = 1 and Right at z = 2 both give RightUp. Had the second hit not been ignored, the
    // purple count would drop by two.
    table->StartLineFlash(WallPosType::Right, {4.5f, 0.8f, 2});  // the same quarter: ignored
    table->StartLineFlash(WallPosType::Down, {-1, 0.8f, -8.5f});
    EXPECT_TRUE(table->IsFlashing(FlashDir::RightUp));
    EXPECT_TRUE(table->IsFlashing(FlashDir::LeftDown));
    EXPECT_FALSE(table->IsFlashing(FlashDir::LeftUp));
    EXPECT_EQ(Pool().ParkedEffectCount(EffectType::zise), purple - 1);
    EXPECT_EQ(Pool().ParkedEffectCount(EffectType::lanse), blue - 1);
    EXPECT_FLOAT_EQ(LightAlpha("ru_top"), 1.0f);
    EXPECT_FLOAT_EQ(LightAlpha("ru_side"), 1.0f);
    EXPECT_FLOAT_EQ(LightAlpha("ld_bot"), 1.0f);
    EXPECT_FLOAT_EQ(LightAlpha("lu_top"), 0.35f);
    EXPECT_EQ(Pool().LevelInstance(2)->GetTransform().Find("Table/Lights/Lightru_top")->Owner().GetComponent<Renderer>()
                  ->SharedMaterial()->GetColor("_TintColor").a,
              1.0f)
        << "the shared material is left alone";

    rt->RunFrames(12, Frame);  // FlashDuration 0.15 s
    EXPECT_FALSE(table->IsFlashing(FlashDir::RightUp));
    EXPECT_FLOAT_EQ(LightAlpha("ru_top"), 0.35f);
}

TEST_F(TableFlash, ABallHittingTheTopWallFlashesItsQuarter) {
    StartLevel(2);
    Launch({1, 0, 5});
    // Polled each frame because a flash lasts 0.15 s, about 9 frames, and a single look at the end
    // could miss it.
    ASSERT_GE(RunUntil([] { return TableController::Instance()->IsFlashing(FlashDir::RightUp); }, 180), 0);
}

TEST_F(TableFlash, AlphaListsShorterThanTwoAreRefusedWithALog) {
    Settings().FlashPurpleAlphas = {0.5f};
    StartLevel(2);
    EXPECT_TRUE(log.Contains("FlashPurpleAlphas needs two values", LogLevel::Error)) << log.Joined();
    // Compared with itself later, as the resting alpha is not assumed when the purple list is
    // refused.
    const float before = LightAlpha("lu_top");
    TableController::Instance()->StartLineFlash(WallPosType::Up, {-1, 0.8f, 8.5f});
    EXPECT_EQ(LightAlpha("lu_top"), before);
    TableController::Instance()->StartLineFlash(WallPosType::Down, {-1, 0.8f, -8.5f});
    EXPECT_FLOAT_EQ(LightAlpha("ld_bot"), 1.0f) << "the blue list is fine";
    rt->RunFrames(12, Frame);
}

TEST_F(TableFlash, AWallHitWithoutATableDoesNothing) {
    StartLevel(2);
    SceneObject::DestroyNow(TableController::Instance());
    ASSERT_EQ(TableController::Instance(), nullptr);
    const std::size_t purple = Pool().ParkedEffectCount(EffectType::zise);
    // The same shot that flashes RightUp when the table is there, so a stray flash would take a
    // purple effect.
    Launch({1, 0, 5});
    rt->RunFrames(120, Frame);
    EXPECT_EQ(Pool().ParkedEffectCount(EffectType::zise), purple);
}

TEST_F(TableFlash, AnEffectWhoseParticlesAreGoneReturnsInTheSameFrame) {
    SceneObject* e = Pool().GetEffectObject(EffectType::BallPot);
    ASSERT_NE(e, nullptr);
    e->GetComponent<ParticleSystem>()->Stop(true, true);
    // Counted after the effect was taken out, so its return shows as one more.
    const std::size_t parked = Pool().ParkedEffectCount(EffectType::BallPot);
    rt->Tick(Frame);
    EXPECT_EQ(Pool().ParkedEffectCount(EffectType::BallPot), parked + 1);
    EXPECT_FALSE(e->ActiveSelf());
}
