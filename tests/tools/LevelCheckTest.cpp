#include "tools/LevelCheck.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RepoPaths.h"
#include "tests/support/SettingsFolder.h"

#include "engine/core/Layers.h"
#include "game/core/GameDebug.h"
#include "game/core/SingletonRegistry.h"

#include <gtest/gtest.h>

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
    /// Level 1 with a wall across the table in front of its hole, a slit in it barely wider
    /// than the ball: straight ahead pots, a hair off it does not.
    void SlitBeforeTheHole() {
        const fs::path p = m_Options.Resources / "Prefabs/Level/Level_1.json";
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        in.close();
        std::string text = s.str();
        const std::string last = "\n  ]\n}";
        const auto at = text.rfind(last);
        ASSERT_NE(at, std::string::npos);
        auto wall = [](float x) {
            return ",\n{\"template\": \"Prefabs/Scene/Block\", \"position\": [" + std::to_string(x) +
                   ", 0.75, 4], \"scale\": [4.5, 1.5, 0.3], \"components\": [{\"type\": \"BlockItem\", "
                   "\"m_CanRebound\": true, \"m_WallPosType\": 4}]}";
        };
        // The slit is 0.62 wide, the ball 0.6.
        text.insert(at, wall(-2.56f) + wall(2.56f));
        std::ofstream(p, std::ios::trunc) << text;
    }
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
