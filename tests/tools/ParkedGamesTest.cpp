/*
 * Checks that a play continued from a parked game ends exactly like one played from the start, and
 * that outcomes and plans survive the trip through bytes. The first test plays a list of plans
 * with parking off, plays the same list in the same order with parking on, and compares the
 * outcomes in pairs. The runner's totals then show that the plays really were resumed. The wire
 * test needs no game at all and shares only the comparison helper. Parking is a switch on the
 * runner that outlasts a test, so tear-down turns it off.
 */
#include "tools/LevelRunner.h"
#include "tools/PlayWire.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RepoPaths.h"
#include "tests/support/SettingsFolder.h"

#include "engine/core/Layers.h"
#include "game/core/GameDebug.h"
#include "game/core/SingletonRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Tools;

namespace {

// Compares without tolerance, floats included, since a resumed play must match bit for bit in its
// digest. Level, stars, the result flag and the y of the balls are not compared; a caller that
// cares about them has to check them itself.
void ExpectSamePlay(const PlayOutcome& fresh, const PlayOutcome& parked) {
    EXPECT_EQ(parked.PlayDigest, fresh.PlayDigest);
    EXPECT_EQ(parked.Frames, fresh.Frames);
    EXPECT_EQ(parked.Started, fresh.Started);
    EXPECT_EQ(parked.Complete, fresh.Complete);
    EXPECT_EQ(parked.Potted, fresh.Potted);
    EXPECT_EQ(parked.Holes, fresh.Holes);
    EXPECT_EQ(parked.LaunchesUsed, fresh.LaunchesUsed);
    EXPECT_EQ(parked.LaunchesLeft, fresh.LaunchesLeft);
    EXPECT_EQ(parked.GameLaunchesLeft, fresh.GameLaunchesLeft);
    EXPECT_EQ(parked.BlocksMove, fresh.BlocksMove);
    EXPECT_EQ(parked.NearMiss, fresh.NearMiss);
    EXPECT_EQ(parked.Error, fresh.Error);
    // Fatal, because the loop indexes both lists by the length of the first.
    ASSERT_EQ(parked.BallPositions.size(), fresh.BallPositions.size());
    for (std::size_t i = 0; i < fresh.BallPositions.size(); ++i) {
        EXPECT_EQ(parked.BallPositions[i].x, fresh.BallPositions[i].x);
        EXPECT_EQ(parked.BallPositions[i].z, fresh.BallPositions[i].z);
    }
}

class Parked : public ::testing::Test {
protected:
    void SetUp() override {
        m_Data = fs::temp_directory_path() / ("tumblepot_parked_" + std::to_string(::getpid()));
        // The shipped resources are used in place, as nothing here changes them.
        ASSERT_TRUE(LevelRunner::Prepare(TestSupport::RepoResources(), m_Data)) << log.Joined();
    }
    void TearDown() override {
        // Static state of the runner: left on, it would change how later tests in the same process
        // play.
        LevelRunner::SetParking(false);
        SingletonRegistry::DestroyAllForTests();
        Common::GameDebug::SetEnabled(false);
        Engine::Layers::Reset();
        TestSupport::RemoveSettingsFolder(m_Data);
    }
    TestSupport::LogCapture log;
    fs::path m_Data;
};

}  // namespace

// The order makes the parked games grow, give way and start again: a plan after its own
// first launches, one that leaves them, one whose level ends before its last launch, a
// level changed, and moving blocks (level 9) waited for.
TEST_F(Parked, APlayGoesOnFromAParkedGameExactlyAsOnAFreshGame) {
    struct Case {
        uint32_t Level;
        Plan Launches;
    };
    // Case 1 shares two launches with case 0, case 2 only the first, and case 3 none, as it
    // already starts with another angle and delay. The order therefore matters; shuffling the rows
    // would lose these steps.
    const Case cases[] = {
        {3, {{91.25f, 0}, {75.75f, 0}, {106.25f, 30}}},  // the level's solution
        {3, {{91.25f, 0}, {75.75f, 0}, {100.0f, 0}}},    // the same first two, a miss last
        {3, {{91.25f, 0}, {40.0f, 0}}},                  // leaves the second parked game
        {3, {{60.0f, 3}, {75.75f, 0}, {106.25f, 30}}},   // leaves the first
        {1, {{90.0f, 0}, {30.0f, 0}, {150.0f, 0}}},      // complete after its first launch
        {1, {{90.0f, 0}, {30.0f, 0}}},
        {1, {{10.0f, 0}}},
        {9, {{80.5f, 0}, {99.5f, 0}}},
        {9, {{80.5f, 0}, {99.5f, 45}}},
        {9, {{80.5f, 40}, {99.5f, 0}}},
    };
    std::vector<PlayOutcome> fresh;
    // All reference plays come before parking is turned on, so none of them can be a resumed one.
    for (const Case& c : cases) fresh.push_back(LevelRunner::Play(c.Level, c.Launches));
    LevelRunner::SetParking(true);
    // The totals keep adding up, so the plays below are counted as a difference from this point.
    const LevelRunner::Totals before = LevelRunner::Spent();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        const PlayOutcome parked = LevelRunner::Play(cases[i].Level, cases[i].Launches);
        // Without this, a level that failed to start both times would compare as equal and prove
        // nothing.
        ASSERT_TRUE(fresh[i].Started) << fresh[i].Error;
        ExpectSamePlay(fresh[i], parked);
    }
    // Every play went on from a parked game (none fell back to a fresh one).
    const LevelRunner::Totals spent = LevelRunner::Spent() - before;
    // Ten cases must give ten resumed plays, so the first play of each level counts as resumed
    // too.
    EXPECT_EQ(spent.Resumed, static_cast<long>(std::size(cases)));
    EXPECT_TRUE(fresh[0].Complete);
    EXPECT_TRUE(fresh[4].Complete);
    // Case 4 plans three launches, but the level is complete after the first and the other two are
    // never made.
    EXPECT_EQ(fresh[4].LaunchesUsed, 1);
    // Waiting for the result view always plays a fresh game.
    const PlayOutcome shown = LevelRunner::Play(1, {{90.0f, 0}}, true);
    EXPECT_TRUE(shown.ResultShown);
    // Still ten: the play that waited for the result view added none.
    EXPECT_EQ((LevelRunner::Spent() - before).Resumed, static_cast<long>(std::size(cases)));
}

TEST(PlayWire, OutcomesAndPlansReadBackBitForBitAndCutBytesAreRefused) {
    PlayOutcome o;
    o.Level = 7;
    o.Started = o.Complete = o.BlocksMove = true;
    o.Stars = 2;
    o.LaunchesUsed = 3;
    // Negative on purpose, so that a lost sign would show.
    o.LaunchesLeft = -1;
    o.GameLaunchesLeft = 1;
    o.Holes = 4;
    o.Potted = 3;
    o.NearMiss = 0.1f;
    // Larger than 32 bits can hold, so a count cut to four bytes would not read back.
    o.Frames = 123456789012L;
    o.BallPositions = {{1.5f, -0.0f, 2.25f}, {-3.0f, 0.5f, 1e-30f}};
    // The top bit is set, which catches a digest that passes through a narrower or signed type
    // wrongly.
    o.PlayDigest = 0xfedcba9876543210ull;
    o.Error = "level 7 did not start (see the log)";
    const std::vector<std::uint8_t> bytes = PlayWire::Encode(o);
    const std::optional<PlayOutcome> back = PlayWire::DecodeOutcome(bytes);
    ASSERT_TRUE(back);
    ExpectSamePlay(o, *back);
    // The helper skips level, stars and y, so they are checked by hand.
    EXPECT_EQ(back->Level, 7u);
    EXPECT_EQ(back->Stars, 2);
    EXPECT_EQ(back->BallPositions[1].y, 0.5f);
    // Cuts to nothing, to one byte, to half, and to all but the last byte.
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, bytes.size() / 2, bytes.size() - 1})
        EXPECT_FALSE(PlayWire::DecodeOutcome(std::span(bytes.data(), cut))) << cut;
    std::vector<std::uint8_t> longer = bytes;
    // One byte too many is refused as well: the decoder has to use up its input exactly.
    longer.push_back(0);
    EXPECT_FALSE(PlayWire::DecodeOutcome(longer));

    const Plan plan{{91.25f, 0}, {75.75f, 30}};
    const std::vector<std::uint8_t> planBytes = PlayWire::Encode(plan);
    const std::optional<Plan> planBack = PlayWire::DecodePlan(planBytes);
    ASSERT_TRUE(planBack);
    ASSERT_EQ(planBack->size(), 2u);
    EXPECT_EQ((*planBack)[1].AngleDeg, 75.75f);
    EXPECT_EQ((*planBack)[1].DelayFrames, 30);
    EXPECT_FALSE(PlayWire::DecodePlan(std::span(planBytes.data(), planBytes.size() - 1)));
    // A count larger than the bytes could hold is refused before anything is made.
    std::vector<std::uint8_t> huge(8, 0xff);
    EXPECT_FALSE(PlayWire::DecodePlan(huge));
}
