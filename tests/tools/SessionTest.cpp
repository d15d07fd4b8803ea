/*
 * Plays the stored solution of every level in one long session and requires each play to end as it
 * does when the level is played alone. The solutions come from a CSV fixture. Each row is first
 * played as a session of its own to get the expected outcome, and then the rows are strung
 * together so that levels follow one another in many different pairs. State that leaks from one
 * level into the next shows up as a difference. Two functions build the order, and the full one
 * has a test of its own that plays nothing.
 */
#include "tools/LevelRunner.h"
#include "tools/SolutionFile.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RepoPaths.h"
#include "tests/support/Sanitized.h"
#include "tests/support/SettingsFolder.h"

#include "engine/core/Layers.h"
#include "game/core/GameDebug.h"
#include "game/core/SingletonRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Tools;

namespace {

// Built from this source file's path as the compiler was given it, so the source tree must be in
// reach when the test runs.
const fs::path Solutions = fs::path(__FILE__).parent_path() / "fixtures" / "LevelSolutions.csv";
// Added to the failure messages that an outdated fixture can cause.
constexpr const char* Regenerate = "; write it anew: tumblepot check --write-solutions tests/tools/fixtures/LevelSolutions.csv";

/// A walk through `n` levels that takes every ordered pair (a, b), a != b, once as two
/// plays in a row: an Euler circuit of the complete directed graph, n·(n−1) + 1 plays.
std::vector<std::size_t> EveryPairInARow(std::size_t n) {
    // Needs n of at least 1, as the walk starts at level 0. For n = 2 the result is 0, 1, 0: both
    // pairs in three plays.
    std::vector<std::size_t> next(n, 0);  // per level, the next successor not yet taken
    std::vector<std::size_t> stack{0}, walk;
    while (!stack.empty()) {
        const std::size_t at = stack.back();
        // Steps over the pair of a level with itself. For the last level this moves the mark to n,
        // which means nothing is left.
        if (next[at] == at) ++next[at];
        if (next[at] < n) {
            // Advancing the mark takes the pair for good, so no pair can be walked twice.
            stack.push_back(next[at]++);
        } else {
            // A level is written down only once all its successors are taken, so the circuit comes
            // out from its end to its start and is reversed below.
            walk.push_back(at);
            stack.pop_back();
        }
    }
    std::reverse(walk.begin(), walk.end());
    return walk;
}

/// Fewer pairs where the sanitizers make every play several times slower: each level after
/// its neighbours at strides 1, 7 and 11 (all coprime to 30, so each stride is one round).
std::vector<std::size_t> SomePairsInARow(std::size_t n) {
    // Gives 3n + 1 plays, 91 for 30 levels where the full walk has 871. Each round adds a multiple
    // of n in total, so it ends at level 0 again.
    std::vector<std::size_t> walk{0};
    for (std::size_t stride : {1u, 7u, 11u})
        for (std::size_t i = 0; i < n; ++i) walk.push_back((walk.back() + stride) % n);
    return walk;
}

class Session : public ::testing::Test {
protected:
    void SetUp() override {
        m_Data = fs::temp_directory_path() / ("tumblepot_session_" + std::to_string(::getpid()));
        ASSERT_TRUE(LevelRunner::Prepare(TestSupport::RepoResources(), m_Data)) << log.Joined();
    }
    void TearDown() override {
        SingletonRegistry::DestroyAllForTests();
        Common::GameDebug::SetEnabled(false);
        Engine::Layers::Reset();
        TestSupport::RemoveSettingsFolder(m_Data);
    }
    TestSupport::LogCapture log;
    fs::path m_Data;
};

TEST(SessionOrder, EveryOrderedPairOfLevelsFollowsOnceInTheFullWalk) {
    for (std::size_t n : {2u, 3u, 30u}) {
        const std::vector<std::size_t> walk = EveryPairInARow(n);
        ASSERT_EQ(walk.size(), n * (n - 1) + 1);
        std::map<std::pair<std::size_t, std::size_t>, int> seen;
        for (std::size_t i = 1; i < walk.size(); ++i) ++seen[{walk[i - 1], walk[i]}];
        // There are n(n-1) steps, so this many different pairs means that none is missing and none
        // is repeated.
        EXPECT_EQ(seen.size(), n * (n - 1));
        for (const auto& [pair, count] : seen) {
            EXPECT_NE(pair.first, pair.second);
            EXPECT_EQ(count, 1) << pair.first << " then " << pair.second;
        }
    }
}

TEST_F(Session, EachLevelsSolutionPlaysAfterEveryOtherLevelAsOnAFreshGame) {
    std::string error;
    const auto rows = SolutionFile::Read(Solutions, error);
    ASSERT_TRUE(rows) << error;
    const auto levels = LevelRunner::Levels(error);
    ASSERT_TRUE(levels) << error;
    // Checked before the loop, which reads both lists with the same index.
    ASSERT_EQ(rows->size(), levels->size()) << Solutions << " does not hold one row per level" << Regenerate;

    std::vector<PlayOutcome> fresh;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const SolutionFile::Row& row = (*rows)[i];
        ASSERT_EQ(row.Level, (*levels)[i].Id) << Solutions << " names other levels than the table" << Regenerate;
        // A session of one entry takes the same route as the long session below, so the two differ
        // only in what was played before.
        fresh.push_back(LevelRunner::PlaySession({{row.Level, row.Launches}}).front());
        // A stale solution stops the test here with advice, instead of appearing later as a
        // difference between plays.
        ASSERT_TRUE(fresh.back().Complete && fresh.back().ResultShown)
            << "level " << row.Level << ": the stored solution no longer completes it" << Regenerate << log.Joined();
        ASSERT_EQ(fresh.back().Stars, row.Stars) << "level " << row.Level << Regenerate;
    }

    const std::vector<std::size_t> order = TestSupport::Sanitized ? SomePairsInARow(rows->size()) : EveryPairInARow(rows->size());
    std::vector<AutoPlayer::Entry> entries;
    // The order holds row indices, not level ids.
    for (std::size_t i : order) entries.push_back({(*rows)[i].Level, (*rows)[i].Launches});
    const std::vector<PlayOutcome> played = LevelRunner::PlaySession(entries);
    ASSERT_EQ(played.size(), order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        const PlayOutcome& want = fresh[order[k]];
        const PlayOutcome& got = played[k];
        // Names the level played just before, the likeliest source of leaked state; the first play
        // has none.
        const std::string where = "level " + std::to_string(got.Level) + " (play " + std::to_string(k + 1) + " of the session" +
                                  (k ? ", after level " + std::to_string(played[k - 1].Level) : std::string()) + ")";
        ASSERT_TRUE(got.Error.empty()) << where << ": " << got.Error << log.Joined();
        ASSERT_EQ(got.Complete, want.Complete) << where;
        ASSERT_EQ(got.Stars, want.Stars) << where;
        ASSERT_EQ(got.LaunchesUsed, want.LaunchesUsed) << where;
        ASSERT_EQ(got.Potted, want.Potted) << where;
        ASSERT_EQ(got.BallPositions, want.BallPositions) << where << ": the balls end elsewhere";
        // Compared after the end positions, because balls can come to rest in the same place by
        // another path.
        ASSERT_EQ(got.PlayDigest, want.PlayDigest) << where << ": the balls took another path";
    }
}

}  // namespace
