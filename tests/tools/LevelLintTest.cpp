/*
 * Runs the level lint over temporary copies of the shipped resources and compares its messages
 * with what is expected. The fixture gives each test its own copy; the two table tests also keep a
 * second, untouched copy beside it and restore from that before every case. One table holds
 * changes the lint must accept or merely warn about, the other holds breakages that must give an
 * error with the right file, line and text. Both rely on the unmodified resources giving no
 * message at all.
 */
#include "tools/LevelLint.h"
#include "tests/support/RepoPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using Tools::LevelLint;
using Tools::LintMessage;

namespace {

using TestSupport::RepoResources;

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::trunc) << text; }
/// Replaces the first `from` in the file by `to`; the test fails when `from` is not there.
void Edit(const fs::path& p, const std::string& from, const std::string& to) {
    // The whole file is read before Write truncates it. Only the first match changes, so a pattern
    // has to be specific enough to hit the intended row; many begin with "\n" for that reason.
    std::string text = Read(p);
    const auto at = text.find(from);
    // A fatal failure here leaves only this helper, and the case goes on with an unedited file.
    // The failure is still recorded, which matters for cases that expect no message: without it,
    // an edit that no longer matches would pass unnoticed.
    ASSERT_NE(at, std::string::npos) << from << " not in " << p;
    text.replace(at, from.size(), to);
    Write(p, text);
}

// Renders messages as "file:line: text", one per line, to show in a failed assertion what the lint
// really said.
std::string Joined(const std::vector<LintMessage>& messages) {
    std::string s;
    for (const auto& m : messages) s += m.File + ":" + std::to_string(m.Line) + ": " + m.Text + "\n";
    return s;
}

class Lint : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id separates parallel test runs and the test name separates tests within one
        // process, so no two share a folder.
        m_Root = fs::temp_directory_path() / ("tumblepot_lint_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run with the same process id would make the copy throw on
        // existing files.
        fs::remove_all(m_Root);
        fs::create_directories(m_Root);
        // Since m_Root already exists, the contents land directly in it, giving m_Root/Config
        // rather than a nested resources folder.
        fs::copy(RepoResources(), m_Root, fs::copy_options::recursive);
    }
    // Runs after a fatal assertion in the test body too, so the copy goes away in either case.
    void TearDown() override { fs::remove_all(m_Root); }
    fs::path m_Root;
};

struct BrokenCase {
    const char* Name;
    std::function<void(const fs::path&)> Break;
    const char* File;  ///< the message must name this file
    int Line;          ///< and this line (0: any)
    const char* Says;  ///< and hold this text
};

}  // namespace

TEST_F(Lint, TheShippedResourcesLintClean) {
    // Warnings count here as well. The table tests depend on this result: a message can be put
    // down to a case's edit only when the untouched copy yields none.
    const auto messages = LevelLint::Run(m_Root);
    EXPECT_TRUE(messages.empty()) << Joined(messages);
}

TEST_F(Lint, ReadsCellsAndLinesAsTheGameDoes) {
    // What the game reads the lint must accept: blanks around a number, CR-only and CR LF
    // line ends, a byte-order mark. A column the game does not read warns unless it is a note.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> change;
        const char* warning;  ///< a warning that must appear, or null for no message at all
    };
    // In the last case the edit turns the cell `note` into `text`, yet the warning is expected to
    // quote "Name", so the text to look for is not the text that was edited.
    const Case cases[] = {
        {"blanks around a number", [](const fs::path& r) { Edit(r / "Config/GameConfig.csv", "\n3,900,", "\n3, 900 ,"); }, nullptr},
        {"CR-only line ends",
         [](const fs::path& r) {
             std::string t = Read(r / "Config/LevelConfig.csv");
             // Leaves no line feed in the file, so a reader that splits on "\n" alone would see a
             // single line.
             std::replace(t.begin(), t.end(), '\n', '\r');
             Write(r / "Config/LevelConfig.csv", t);
         },
         nullptr},
        {"CR LF line ends and a byte-order mark",
         [](const fs::path& r) {
             std::string t, in = Read(r / "Config/GameConfig.csv");
             // Each "\n" grows to two characters, so "a\nb" becomes "a\r\nb". Both branches are
             // built as std::string because the conditional needs one common type.
             for (char c : in) t += c == '\n' ? std::string("\r\n") : std::string(1, c);
             // The three bytes are the UTF-8 byte-order mark. They come directly before the first
             // cell and must not be taken as part of it.
             Write(r / "Config/GameConfig.csv", "\xEF\xBB\xBF" + t);
         },
         nullptr},
        {"an extra column that is not a note",
         [](const fs::path& r) { Edit(r / "Config/GameConfig.csv", "uint,string,note", "uint,string,text"); },
         "unknown column \"Name\""},
    };
    // A sibling of m_Root, not a folder inside it, because the loop deletes m_Root for every case.
    // TearDown does not know this path, so the test removes it itself.
    const fs::path clean = m_Root.string() + "_clean";
    fs::remove_all(clean);
    fs::copy(m_Root, clean, fs::copy_options::recursive);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_Root);
        fs::copy(clean, m_Root, fs::copy_options::recursive);
        c.change(m_Root);
        const auto messages = LevelLint::Run(m_Root);
        if (!c.warning) {
            EXPECT_TRUE(messages.empty()) << Joined(messages);
            continue;
        }
        // Fatal because messages[0] is read next. Exactly one message is wanted: the extra column
        // must not cause further complaints.
        ASSERT_EQ(messages.size(), 1u) << Joined(messages);
        EXPECT_TRUE(messages[0].Warning);
        EXPECT_NE(messages[0].Text.find(c.warning), std::string::npos) << Joined(messages);
    }
    fs::remove_all(clean);
}

TEST_F(Lint, EachBreakageIsReportedWithFileAndLine) {
    const BrokenCase cases[] = {
        {"a level row whose launch count is not a number",
         [](const fs::path& r) { Edit(r / "Config/LevelConfig.csv", "\n2,2,0|0.8|-7,Level_2,0|0|1,4,", "\n2,2,0|0.8|-7,Level_2,0|0|1,four,"); },
         "Config/LevelConfig.csv", 4, "LauncherCnt \"four\": not an integer"},
        {"a game setting that does not read",
         [](const fs::path& r) { Edit(r / "Config/GameConfig.csv", "\n3,900,", "\n3,9OO,"); },
         "Config/GameConfig.csv", 3, "setting 3 \"9OO\" is not an integer"},
        {"a byte that is not UTF-8",
         [](const fs::path& r) { Edit(r / "Config/LevelConfig.csv", "Level_2", "Level_\xff"); },
         "Config/LevelConfig.csv", 0, "line 4, byte "},
        {"a blank grid row from a spreadsheet",
         [](const fs::path& r) { Edit(r / "Config/Level/LevelPocket_2.csv", "\n5,0,0,0,0,0,0,0,0,0", "\n,,,,,,,,,\n5,0,0,0,0,0,0,0,0,0"); },
         "Config/Level/LevelPocket_2.csv", 7, "the game skips the row"},
        {"a short level row",
         [](const fs::path& r) { Edit(r / "Config/LevelConfig.csv", "\n3,3,", "\n3,3\n9,9,"); },
         "Config/LevelConfig.csv", 5, "at least 11"},
        {"an unknown column name where a known one belongs",
         [](const fs::path& r) { Edit(r / "Config/LevelConfig.csv", "LauncherCnt,", "Launchers,"); },
         "Config/LevelConfig.csv", 1, "expected \"LauncherCnt\""},
        {"a grid one row short",
         [](const fs::path& r) { Edit(r / "Config/Level/LevelPocket_2.csv", "16,0,0,0,0,0,0,0,0,0\n", ""); },
         "Config/Level/LevelPocket_2.csv", 0, "17 are needed"},
        {"a grid row with a missing column",
         [](const fs::path& r) { Edit(r / "Config/Level/LevelPocket_2.csv", "\n5,0,0,0,0,0,0,0,0,0", "\n5,0,0,0,0,0,0,0,0"); },
         "Config/Level/LevelPocket_2.csv", 7, "10 cells"},
        {"a grid whose holes are not the level's",
         [](const fs::path& r) { Edit(r / "Config/Level/LevelPocket_1.csv", "\n9,0,0,0,0,0,0,0,0,0", "\n9,1,0,0,0,0,0,0,0,0"); },
         "Config/Level/LevelPocket_1.csv", 0, "do not match TargetPoses"},
        {"a missing grid",
         [](const fs::path& r) { fs::remove(r / "Config/Level/LevelPocket_3.csv"); },
         "Config/LevelConfig.csv", 5, "LevelPocket_3.csv is missing"},
        {"a missing level template",
         [](const fs::path& r) { fs::remove(r / "Prefabs/Level/Level_2.json"); },
         "Config/LevelConfig.csv", 4, "does not exist"},
        {"a level template without its root component",
         [](const fs::path& r) { Edit(r / "Prefabs/Level/Level_1.json", "\"LevelScene\"", "\"LevelSceneBase\""); },
         "Prefabs/Level/Level_1.json", 1, "no LevelScene"},
        {"a level template that does not parse",
         [](const fs::path& r) { Edit(r / "Prefabs/Level/Level_1.json", "\"children\": [", "\"children\": [,"); },
         "Prefabs/Level/Level_1.json", 0, "does not parse"},
        {"a block on a layer the layer table lacks",
         [](const fs::path& r) { Edit(r / "Prefabs/Level/Level_2.json", "\"name\": \"BlockMiddle\",", "\"name\": \"BlockMiddle\", \"layer\": \"Walls\","); },
         "Prefabs/Level/Level_2.json", 0, "layer \"Walls\""},
        {"a layer the game needs taken out",
         [](const fs::path& r) { Edit(r / "Config/Layers.json", "\"OuterWall\"", "\"Outer\""); },
         "Config/Layers.json", 0, "layer \"OuterWall\" is missing"},
        {"a game setting that is gone",
         [](const fs::path& r) { Edit(r / "Config/GameConfig.csv", "\n8,", "\n88,"); },
         "Config/GameConfig.csv", 0, "setting 8 is missing"},
        {"star thresholds out of order",
         [](const fs::path& r) { Edit(r / "Config/LevelConfig.csv", "\n1,1,0|0.8|-7,Level_1,0|0|1,3,1,20,,2|1", "\n1,1,0|0.8|-7,Level_1,0|0|1,3,1,20,,1|2"); },
         "Config/LevelConfig.csv", 3, "from the higher threshold"},
        {"a number beyond a double in a level template",
         [](const fs::path& r) { Edit(r / "Prefabs/Level/Level_2.json", "\"name\": \"Level_2\",", "\"name\": \"Level_2\", \"scale\": 1e999,"); },
         "Prefabs/Level/Level_2.json", 2, "the number 1e999 is out of range"},
        {"a block material colour beyond a float",
         [](const fs::path& r) { Edit(r / "Prefabs/Scene/Block.json", "\"color\": \"#5B6B7A\"", "\"color\": [1e300, 0, 0]"); },
         "Prefabs/Scene/Block.json", 6, "/components/1/materials/0/color/0: number out of range of a 32-bit float"},
        {"a layer number that would wrap to a valid one",
         [](const fs::path& r) { Edit(r / "Prefabs/Scene/Block.json", "\"layer\": \"Wall\"", "\"layer\": 4294967304"); },
         "Prefabs/Scene/Block.json", 3, "/layer: a layer is a name or a number in 0..31"},
        {"a collider field of the wrong kind",
         [](const fs::path& r) { Edit(r / "Prefabs/Scene/Block.json", "\"bounceCombine\": 3", "\"bounceCombine\": 2.5"); },
         "Prefabs/Scene/Block.json", 7, "bounceCombine: expected a whole number"},
        {"children nested far too deep in the start-up scene",
         [](const fs::path& r) {
             std::string deep;
             // Each repeat opens an object and an array, two levels, so the limit of 256 is passed
             // at about the 128th of 20000 repeats.
             for (int i = 0; i < 20000; ++i) deep += "{\"children\": [";
             Edit(r / "Scenes/Main.json", "\"name\": \"Main\",", "\"name\": \"Main\", \"x\": " + deep + "{}" + std::string(40000, ']') + ",");
         },
         "Scenes/Main.json", 2, "nest deeper than 256 levels"},
        {"a layer table with a number beyond a double",
         [](const fs::path& r) { Edit(r / "Config/Layers.json", "\"8\": \"Wall\"", "\"8\": 1e999"); },
         "Config/Layers.json", 3, "the number 1e999 is out of range"},
        {"a gap in the level numbers",
         [](const fs::path& r) { Edit(r / "Config/LevelConfig.csv", "\n2,2,", "\n99,99,"); },
         "Config/LevelConfig.csv", 0, "can never be reached"},
    };
    const fs::path clean = m_Root.string() + "_clean";
    fs::remove_all(clean);
    fs::copy(m_Root, clean, fs::copy_options::recursive);
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Several cases edit the same file, even the same row of LevelPocket_2.csv. Without a
        // restore, a later pattern might not be found, or an earlier breakage might produce the
        // message.
        fs::remove_all(m_Root);
        fs::copy(clean, m_Root, fs::copy_options::recursive);
        c.Break(m_Root);
        const auto messages = LevelLint::Run(m_Root);
        // One message must meet all the conditions at once: an error, the right file relative to
        // the root, the right line unless 0 was given, and the text. Further messages are
        // tolerated, since one breakage may have several effects.
        bool found = false;
        for (const auto& m : messages)
            found |= !m.Warning && m.File == c.File && (c.Line == 0 || m.Line == c.Line) &&
                     m.Text.find(c.Says) != std::string::npos;
        EXPECT_TRUE(found) << Joined(messages);
    }
    fs::remove_all(clean);
}
