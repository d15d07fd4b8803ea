/*
 * Plays level 2 from a copy of the shipped resources after one deliberate edit at a time. A table
 * pairs each edit with the text the log must hold. For each entry the loop copies the resources,
 * applies the edit, prepares the runner and plays, then checks the outcome, the captured log and
 * the stored settings. The singletons and layers are process-wide, so a pass ends by resetting
 * them before it deletes its two folders.
 */
#include "tools/LevelRunner.h"
#include "tests/support/RepoPaths.h"
#include "tests/support/LogCapture.h"

#include "engine/core/Layers.h"
#include "engine/core/StoredSettings.h"
#include "game/core/ConstData.h"
#include "game/core/GameDebug.h"
#include "game/core/SingletonRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Tools;

namespace {

using TestSupport::RepoResources;

void Replace(const fs::path& p, const std::string& from, const std::string& to) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    const auto at = text.find(from);
    // ASSERT returns only from this helper, which must be void for it; the test itself runs on
    // with the file unchanged.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(p, std::ios::trunc) << text;
}

struct Broken {
    const char* Name;
    std::function<void(const fs::path&)> Break;
    const char* Told;  ///< the cause as the log names it
};

}  // namespace

/// Small broken fixtures laid over a copy of the shipped resources: whatever the game does
/// with them, it neither crashes nor loses the stored progress, and it says what is wrong.
TEST(BrokenLevel, NeverCrashesNorLosesStoredProgressAndLogsTheCause) {
    const Broken cases[] = {
        {"the level template is missing", [](const fs::path& r) { fs::remove(r / "Prefabs/Level/Level_2.json"); },
         "template \"Prefabs/Level/Level_2\" not found"},
        {"the hole grid is missing", [](const fs::path& r) { fs::remove(r / "Config/Level/LevelPocket_2.csv"); },
         "resource \"Config/Level/LevelPocket_2\" not found"},
        {"the hole grid is a row short and a row has a cell too few",
         [](const fs::path& r) {
             Replace(r / "Config/Level/LevelPocket_2.csv", "16,0,0,0,0,0,0,0,0,0\n", "");
             Replace(r / "Config/Level/LevelPocket_2.csv", "\n5,0,0,0,0,0,0,0,0,0", "\n5,0,0,0,0,0,0,0,0");
         },
         "Level/LevelPocket_2.csv line 7: the row has 9 cells, the table reads 10"},
        {"the level row is malformed",
         [](const fs::path& r) { Replace(r / "Config/LevelConfig.csv", "\n2,2,0|0.8|-7,Level_2,0|0|1,4,", "\n2,2,0|x|-7,Level_2,0|0|1,4,"); },
         "LevelConfig.csv line 4, column 3 \"0|x|-7\": \"x\" is not a number; level 2 cannot be played"},
        {"the level row has no number",
         [](const fs::path& r) { Replace(r / "Config/LevelConfig.csv", "\n2,2,0|0.8|-7,Level_2,", "\n?,2,0|0.8|-7,Level_2,"); },
         "LevelConfig.csv line 4, column 1 \"?\": levels are numbered from 1; the row is skipped"},
        {"the level template does not parse",
         [](const fs::path& r) { Replace(r / "Prefabs/Level/Level_2.json", "\"children\": [", "\"children\": [,"); },
         "Prefabs/Level/Level_2.json: line 18, column 16"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new capture for each case, so a message logged by an earlier case cannot satisfy this
        // one.
        TestSupport::LogCapture log;
        const std::string tag = std::to_string(::getpid());
        const fs::path res = fs::temp_directory_path() / ("tumblepot_broken_res_" + tag);
        const fs::path data = fs::temp_directory_path() / ("tumblepot_broken_data_" + tag);
        // Every case uses the same two paths. The copy would throw on files already there, and old
        // data could supply the progress value checked below.
        fs::remove_all(res);
        fs::remove_all(data);
        fs::copy(RepoResources(), res, fs::copy_options::recursive);
        c.Break(res);
        ASSERT_TRUE(LevelRunner::Prepare(res, data));
        const PlayOutcome o = LevelRunner::Play(2, {{38.0f, 0}, {82.0f, 0}}, true);
        // The game started and went on to the next level; only the broken one is lost.
        EXPECT_FALSE(o.Complete);
        EXPECT_TRUE(o.Error == "level 2 cannot be played (see the log)" || o.Error == "level 2 is not in the level table")
            << o.Error;
        EXPECT_TRUE(log.Contains(c.Told, Engine::LogLevel::Error)) << log.Joined();
        EXPECT_TRUE(log.Contains("=== Level 2 cannot be played; trying level 3 instead. ===", Engine::LogLevel::Error));
        EXPECT_EQ(log.Count(Engine::LogLevel::Fatal), 0u) << log.Joined();
        // The progress file is still there and still reads as the level being played.
        Engine::StoredSettings::SetDataDirectory(data);
        // The default of -1 makes a lost value distinguishable from the expected level 2.
        EXPECT_EQ(Engine::StoredSettings::Instance().GetInt(ConstData::StageID, -1), 2) << log.Joined();
        SingletonRegistry::DestroyAllForTests();
        Common::GameDebug::SetEnabled(false);
        Engine::Layers::Reset();
        fs::remove_all(res);
        fs::remove_all(data);
    }
}
