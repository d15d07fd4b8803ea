#include "tools/LevelCheck.h"
#include "tools/LevelDifficulty.h"
#include "tools/LevelRunner.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RepoPaths.h"
#include "tests/support/SettingsFolder.h"

#include "engine/core/Layers.h"
#include "game/core/GameDebug.h"
#include "game/core/SingletonRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using TestSupport::RepoResources;

class Check : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string tag = std::to_string(::getpid()) + "_" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_Options.Resources = fs::temp_directory_path() / ("tumblepot_check_res_" + tag);
        m_Options.ScratchDir = fs::temp_directory_path() / ("tumblepot_check_data_" + tag);
        m_Options.Jobs = 1;
        fs::remove_all(m_Options.Resources);
        fs::copy(RepoResources(), m_Options.Resources, fs::copy_options::recursive);
    }
    void TearDown() override {
        SingletonRegistry::DestroyAllForTests();
        Common::GameDebug::SetEnabled(false);
        Engine::Layers::Reset();
        fs::remove_all(m_Options.Resources);
        TestSupport::RemoveSettingsFolder(m_Options.ScratchDir);
    }
    /// Swaps one level row's star thresholds.
    void SetStars(int level, const std::string& stars) {
        const fs::path p = m_Options.Resources / "Config/LevelConfig.csv";
        std::ifstream in(p);
        std::stringstream out;
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind(std::to_string(level) + ",", 0) == 0) {
                std::vector<std::string> cells;
                std::stringstream ls(line);
                for (std::string c; std::getline(ls, c, ',');) cells.push_back(c);
                if (line.back() == ',') cells.emplace_back();
                cells[9] = stars;
                line.clear();
                for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "," : "") + cells[i];
            }
            out << line << '\n';
        }
        in.close();
        std::ofstream(p, std::ios::trunc) << out.str();
    }
    /// A wall across level 1 in front of its hole, from `left` to `right` (x), shuttling left
    /// by `shuttle` over `seconds` when `shuttle` is not 0.
    static std::string Wall(float left, float right, float shuttle = 0, float seconds = 0) {
        std::string motion;
        if (shuttle != 0)
            motion = ", \"m_NeedAnimation\": true, \"m_AnimType\": 2, \"m_HalfAnimTime\": " + std::to_string(seconds) +
                     ", \"m_AnimPosOffset\": " + std::to_string(shuttle);
        return ",\n{\"template\": \"Prefabs/Scene/Block\", \"position\": [" + std::to_string((left + right) * 0.5f) +
               ", 0.75, 4], \"scale\": [" + std::to_string(right - left) +
               ", 1.5, 0.3], \"components\": [{\"type\": \"BlockItem\", \"m_CanRebound\": true, "
               "\"m_WallPosType\": 4" + motion + "}]}";
    }
    void AddToLevel1(const std::string& children) {
        const fs::path p = m_Options.Resources / "Prefabs/Level/Level_1.json";
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        in.close();
        std::string text = s.str();
        const auto at = text.rfind("\n  ]\n}");
        ASSERT_NE(at, std::string::npos);
        text.insert(at, children);
        std::ofstream(p, std::ios::trunc) << text;
    }
    /// Level 1 with a wall across the table in front of its hole, a slit in it barely wider
    /// than the ball (0.62 for 0.6): straight ahead pots, a hair off it does not.
    void SlitBeforeTheHole() { AddToLevel1(Wall(-4.81f, -0.31f) + Wall(0.31f, 4.81f)); }
    /// Level 1 with a wide gap straight ahead that a slow shuttle closes for half a minute
    /// soon after the start: the first launch pots, one after a miss cannot.
    void GapThatClosesAfterTheFirstLaunch() { AddToLevel1(Wall(-5.0f, -0.45f) + Wall(0.9f, 11.0f, 6.0f, 20.0f)); }
    int Run(std::string& text) {
        std::ostringstream out;
        const int code = Tools::LevelCheck::Run(m_Options, out);
        text = out.str();
        return code;
    }
    TestSupport::LogCapture log;
    Tools::LevelCheck::Options m_Options;
};

}  // namespace

TEST_F(Check, ASolvedLevelWithMatchingStarsPasses) {
    m_Options.Levels = {1};
    std::string text;
    EXPECT_EQ(Run(text), 0) << text;
    EXPECT_NE(text.find("level 1: ok in 1 of 3 launches, 2 left, 3 stars"), std::string::npos) << text;
}

TEST_F(Check, ALevelWhoseOnlyPlanIsHairFineIsNotPlayable) {
    SlitBeforeTheHole();
    m_Options.Levels = {1};
    std::string text;
    EXPECT_EQ(Run(text), 1) << text;
    EXPECT_NE(text.find("level 1: error in 1 of 3 launches"), std::string::npos) << text;
    EXPECT_NE(text.find("not playable: launch 1 (90.0°) nudged to"), std::string::npos) << text;
}

TEST_F(Check, ThreeStarsBeyondTheSolversBestFail) {
    SetStars(2, "3|1");  // the solver leaves 2 of 4
    m_Options.Levels = {2};
    std::string text;
    EXPECT_EQ(Run(text), 1) << text;
    EXPECT_NE(text.find("level 2: error"), std::string::npos) << text;
    EXPECT_NE(text.find("3 stars need 3 launches left, the solver's best leaves 2"), std::string::npos) << text;
}

TEST_F(Check, ALintErrorFailsTheCheckWithItsFileAndLine) {
    SetStars(1, "1|2");
    m_Options.LintOnly = true;
    std::string text;
    EXPECT_EQ(Run(text), 1);
    EXPECT_NE(text.find("Config/LevelConfig.csv:3: error: Stars must run from the higher"), std::string::npos) << text;
}

TEST_F(Check, ALevelThatIsNotInTheTableIsAnError) {
    m_Options.Levels = {99};
    std::string text;
    EXPECT_EQ(Run(text), 1);
    EXPECT_NE(text.find("level 99: error: not in Config/LevelConfig.csv"), std::string::npos) << text;
}

TEST_F(Check, TwoStarsThatOnlyAMissCouldEarnButCannotFail) {
    // 3 launches, 2|1: 3 stars for the plan's 2 left, 2 stars for 1 left after a miss, when
    // the way is already shut.
    GapThatClosesAfterTheFirstLaunch();
    m_Options.Levels = {1};
    std::string text;
    EXPECT_EQ(Run(text), 1) << text;
    EXPECT_NE(text.find("level 1: error in 1 of 3 launches, 2 left, 3 stars"), std::string::npos) << text;
    EXPECT_NE(text.find("2 stars (1 to 1 launches left) not reached by play: after 1 missed launch(es)"),
              std::string::npos) << text;
}

TEST_F(Check, TwoStarsAreEarnedByPlayAfterAMiss) {
    m_Options.Levels = {1};
    std::string text;
    EXPECT_EQ(Run(text), 0) << text;
    EXPECT_NE(text.find("; 2 stars after 1 missed, 1 left"), std::string::npos) << text;
}

TEST_F(Check, DifficultyCountsThePottingFirstLaunchesAndTheirWidestWindow) {
    ASSERT_TRUE(Tools::LevelRunner::Prepare(m_Options.Resources, m_Options.ScratchDir));
    Tools::LevelDifficulty::Options sweep;
    sweep.FromDeg = 80;
    sweep.ToDeg = 100;
    // The straight pot: one window of aims around straight ahead, nothing else near it.
    const auto open = Tools::LevelDifficulty::Measure(1, sweep);
    EXPECT_TRUE(open.Error.empty()) << open.Error;
    EXPECT_EQ(open.Aims, 21);
    EXPECT_EQ(open.Releases, 1) << "no block moves: released at once only";
    EXPECT_GE(open.Potting, 3);
    EXPECT_LT(open.Potting, 21);
    EXPECT_EQ(open.WidestDeg, static_cast<float>(open.Potting));
    EXPECT_NEAR(open.PotShare(), open.Potting / 21.0, 1e-9);
    // A shuttle: every aim released at once, 30 and 60 frames later.
    sweep.FromDeg = sweep.ToDeg = 90;
    const auto moving = Tools::LevelDifficulty::Measure(9, sweep);
    EXPECT_TRUE(moving.BlocksMove);
    EXPECT_EQ(moving.Tries(), 3);
    // The slit: straight ahead and an aim beside it at most.
    SlitBeforeTheHole();
    sweep.FromDeg = 80;
    const auto slit = Tools::LevelDifficulty::Measure(1, sweep);
    EXPECT_GE(slit.Potting, 1);
    EXPECT_LE(slit.Potting, 2);
    EXPECT_EQ(slit.WidestDeg, static_cast<float>(slit.Potting));
}

TEST(Spearman, RanksWithTiesAndWithoutOrder) {
    const struct {
        std::vector<double> X, Y;
        double Rho;
    } cases[] = {
        {{1, 2, 3, 4}, {0.1, 0.5, 0.7, 0.9}, 1.0},
        {{1, 2, 3, 4}, {9, 3, 2, 1}, -1.0},
        {{1, 2, 3, 4}, {1, 1, 2, 2}, 4.0 / std::sqrt(20.0)},  // tied values share their mean rank
        {{1, 2, 3}, {5, 5, 5}, 0.0},                        // no order on one side
        {{1}, {2}, 0.0},
        {{1, 2, 3, 4, 5}, {2, 1, 4, 3, 5}, 0.8},
    };
    for (const auto& c : cases) EXPECT_NEAR(Tools::LevelDifficulty::Spearman(c.X, c.Y), c.Rho, 1e-9);
}
