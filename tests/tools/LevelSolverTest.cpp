/*
 * Runs the level solver, the level player and the launch margin check on a scratch copy of the
 * shipped resources. The fixture prepares the runner in set-up, and the tests then solve or play
 * levels by number. Plans that the solver finds go back into the player or the margin check, so a
 * solution is judged by playing it and not only by the solver's own answer. Tear-down clears
 * process-wide state, because singletons and layers would otherwise carry over into the next test.
 * The nudge test at the end needs no fixture, as it only works out the neighbours of a launch.
 */
#include "tools/AutoPlayer.h"
#include "tools/LaunchMargin.h"
#include "tools/LevelRunner.h"
#include "tools/LevelSolver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RepoPaths.h"
#include "tests/support/SettingsFolder.h"

#include "engine/core/Layers.h"
#include "engine/core/StoredSettings.h"
#include "game/core/ConstData.h"
#include "game/core/GameDebug.h"
#include "game/core/SingletonRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Tools;

namespace {

using TestSupport::RepoResources;

/// The shipped resources copied to a scratch folder (so fixtures can break them) and a
/// scratch data folder for stored settings.
class Solver : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart and the test name keeps the tests of one run
        // apart.
        const std::string tag = std::to_string(::getpid()) + "_" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_Resources = fs::temp_directory_path() / ("tumblepot_solver_res_" + tag);
        m_Data = fs::temp_directory_path() / ("tumblepot_solver_data_" + tag);
        // Leftovers must go first: a recursive copy without an overwrite option fails on files
        // that already exist.
        fs::remove_all(m_Resources);
        fs::remove_all(m_Data);
        fs::copy(RepoResources(), m_Resources, fs::copy_options::recursive);
        // A fatal failure here makes gtest skip the test body, while TearDown still runs.
        ASSERT_TRUE(LevelRunner::Prepare(m_Resources, m_Data)) << log.Joined();
    }
    void TearDown() override {
        SingletonRegistry::DestroyAllForTests();
        Common::GameDebug::SetEnabled(false);
        Engine::Layers::Reset();
        fs::remove_all(m_Resources);
        TestSupport::RemoveSettingsFolder(m_Data);
    }
    // Built with the fixture, before SetUp, so it also holds what Prepare logs.
    TestSupport::LogCapture log;
    fs::path m_Resources, m_Data;
};

}  // namespace

TEST_F(Solver, SolvesTheStraightPotWithOneLaunchAndTheResultShowsThreeStars) {
    const Solution s = LevelSolver::Solve(1, 3);
    ASSERT_TRUE(s.Solved) << s.Error << log.Joined();
    EXPECT_EQ(s.Launches.size(), 1u);
    EXPECT_EQ(s.Last.Potted, 1);
    // The plan is played again with the flag that waits for the result view. One launch of the
    // level's three is used, so two are left.
    const PlayOutcome shown = LevelRunner::Play(1, s.Launches, true);
    EXPECT_TRUE(shown.ResultShown);
    EXPECT_TRUE(shown.Complete);
    EXPECT_EQ(shown.Stars, 3);
    EXPECT_EQ(shown.LaunchesUsed, 1);
    EXPECT_EQ(shown.LaunchesLeft, 2);
}

TEST_F(Solver, PlansHoldWithTheAimAndTheReleaseNudged) {
    // Levels whose first aim that pots lies at the edge of its window.
    const struct {
        uint32_t Level;
        // The limit handed to the solver; the plan found may be shorter.
        int Launches;
    } cases[] = {{2, 4}, {12, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Level);
        const Solution s = LevelSolver::Solve(c.Level, c.Launches);
        ASSERT_TRUE(s.Solved) << s.Error << log.Joined();
        // The check gets the number of launches the plan really has, not the limit of the case.
        const auto verdict = LaunchMargin::Check(c.Level, s.Launches, static_cast<int>(s.Launches.size()),
                                                 LaunchMargin::Tolerance{});
        EXPECT_TRUE(verdict.Playable) << LaunchMargin::Describe(s.Launches, verdict);
    }
}

TEST_F(Solver, APlanPlaysTheSameEveryTime) {
    const Plan plan{{75.0f, 0}, {100.0f, 10}};
    const PlayOutcome a = LevelRunner::Play(2, plan);
    const PlayOutcome b = LevelRunner::Play(2, plan);
    EXPECT_TRUE(a.Started);
    // Exact equality is meant, for the near miss too: the same plan has to give the same numbers,
    // not close ones.
    EXPECT_EQ(a.Frames, b.Frames);
    EXPECT_EQ(a.Potted, b.Potted);
    EXPECT_EQ(a.NearMiss, b.NearMiss);
    // Shows that both launches were made, so the comparison covers the whole plan.
    EXPECT_EQ(a.LaunchesUsed, 2);
}

TEST_F(Solver, AShotIntoTheWallFailsAndTheResultSaysSo) {
    // Nearly flat along the bottom wall, far from the only hole.
    const PlayOutcome o = LevelRunner::Play(1, {{2.0f, 0}, {178.0f, 0}, {2.0f, 0}}, true);
    EXPECT_TRUE(o.ResultShown);
    EXPECT_FALSE(o.Complete);
    EXPECT_EQ(o.Stars, 0);
    EXPECT_EQ(o.LaunchesLeft, 0);
}

TEST_F(Solver, ABrokenLevelIsReportedNotCrashedNorSearched) {
    // Removed after Prepare has succeeded, so the failure shows up when the level is played.
    fs::remove(m_Resources / "Prefabs/Level/Level_2.json");
    const PlayOutcome o = LevelRunner::Play(2, {{90.0f, 0}});
    EXPECT_FALSE(o.Started);
    EXPECT_FALSE(o.Error.empty());
    EXPECT_NE(log.Joined().find("Level 2"), std::string::npos) << log.Joined();
    // The enter view never leaves the player on a level it could not build.
    EXPECT_NE(log.Joined().find("=== Level 2 cannot be played; trying level 3 instead. ==="), std::string::npos);
    EXPECT_NE(o.Error.find("cannot be played"), std::string::npos) << o.Error;
    const Solution s = LevelSolver::Solve(2, 4);
    EXPECT_FALSE(s.Solved);
    EXPECT_FALSE(s.Error.empty());
    // One run is allowed, as the solver may have to try the level once to learn that it does not
    // start.
    EXPECT_LE(s.Runs, 1) << "a level that cannot start is not searched";
}

TEST(LaunchMarginNudges, AreTheGridNeighboursAndNeverPressBeforeTheBallIsReady) {
    const struct {
        Launch Planned;
        std::size_t Count;
        // The smallest delay expected among the nudges, not that of the plan.
        int EarliestDelay;
    } cases[] = {
        {{90.0f, 10}, 8, 7},  // the full grid around the plan
        {{90.0f, 2}, 8, 0},   // early stops at the ready frame
        {{90.0f, 0}, 5, 0},   // no earlier than at once: the early row folds into the plan's own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Planned.DelayFrames);
        // Three angles by three delays less the plan itself make 8. Delay 10 gives 7, 10 and 13;
        // delay 2 gives 0, 2 and 5; delay 0 leaves just 0 and 3, so 3 x 2 - 1 = 5.
        const auto nudges = LaunchMargin::Nudges(c.Planned, LaunchMargin::Tolerance{});
        EXPECT_EQ(nudges.size(), c.Count);
        // Starts far above the delays in the table, so an empty list also fails the check after
        // the loop.
        int earliest = 1 << 20;
        for (const Launch& n : nudges) {
            earliest = std::min(earliest, n.DelayFrames);
            // The small extra allows for float rounding when the angle is shifted and subtracted
            // again.
            EXPECT_LE(std::abs(n.AngleDeg - c.Planned.AngleDeg), 0.5f + 1e-5f);
            EXPECT_LE(std::abs(n.DelayFrames - c.Planned.DelayFrames), 3);
            EXPECT_FALSE(n.AngleDeg == c.Planned.AngleDeg && n.DelayFrames == c.Planned.DelayFrames);
        }
        EXPECT_EQ(earliest, c.EarliestDelay);
    }
}
