/*
 * Checks a settings store that keeps its values in memory and saves them as one JSON object in
 * settings.json. A store loads the file when it is made; setters change memory, Save queues the
 * new content on a SaveWriter, and Flush waits for it and reports whether it landed. The
 * destructor saves what is left. Broken files, values of unknown kinds, oversized files, failed
 * writes and a process killed during a save each have a test. Many tests share the process-wide
 * writer, so the fixture flushes it before deleting a test's folder.
 */
#include "engine/core/DataDirectory.h"
#include "engine/core/Error.h"
#include "engine/core/SaveWriter.h"
#include "engine/core/StoredSettings.h"
#include "tests/support/LogCapture.h"

#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// A missing file reads as an empty string here, so a test that needs the file fails later, on the
// comparison or the JSON parse.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes in place without going through the code under test, so a test can plant broken or
// half-written content.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

/// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // A null value removes the variable for the scope. m_Old stays empty if there was no variable
    // before, and the destructor then unsets it again; a variable that existed with an empty text
    // is told apart from that.
    ScopedEnv(const char* name, const char* value) : m_Name(name) {
        if (const char* old = std::getenv(name)) m_Old = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_Old) ::setenv(m_Name, m_Old->c_str(), 1);
        else ::unsetenv(m_Name);
    }

private:
    // The text is not copied, so the name must outlive the guard; the tests pass literals.
    const char* m_Name;
    std::optional<std::string> m_Old;
};

/// Holds the process-wide writer's worker for one scope, so a save stays queued.
class PausedWriter {
public:
    PausedWriter() { SaveWriter::Instance().Pause(); }
    ~PausedWriter() { SaveWriter::Instance().Resume(); }
    // A copy would resume the worker while the first guard still means to hold it.
    PausedWriter(const PausedWriter&) = delete;
    PausedWriter& operator=(const PausedWriter&) = delete;
};

class StoredSettingsTest : public testing::Test {
protected:
    void SetUp() override {
        // Together with the test name and process id this gives each test its own folder, even
        // when one test is repeated in the same process.
        static int counter = 0;
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        m_Dir = fs::temp_directory_path() /
                ("tumblepot-" + std::string(info->name()) + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
    }
    void TearDown() override {
        SaveWriter::Instance().Flush();  // a queued save would make the folder again
        fs::remove_all(m_Dir);
    }

    fs::path File() const { return m_Dir / "settings.json"; }

    fs::path m_Dir;
};

}  // namespace

TEST_F(StoredSettingsTest, ValuesOfEveryKindSurviveAReload) {
    // The explicit length carries the text past its NUL byte; without it the string would be just
    // "a".
    const std::string nulText("a\0b", 3);
    {
        StoredSettings settings(m_Dir);
        settings.SetInt("StageID", 4);
        settings.SetInt("min", std::numeric_limits<int>::min());
        settings.SetFloat("volume", 0.1f);
        settings.SetFloat("tiny", 1e-30f);
        settings.SetFloat("huge", -FLT_MAX);
        // Must not reach the file as a bare 3, which would load as an int and lose the type.
        settings.SetFloat("whole", 3.0f);
        settings.SetString("name", "Ana \"the\" player\n\\");
        settings.SetString("nul", nulText);
        settings.SetString("ключ 🎱", "日本語");
        settings.SetString("", "empty key");
        EXPECT_TRUE(settings.Save());
        settings.SetInt("after save", 1);  // left to the destructor
    }
    // The first store is gone by now and saved "after save" on its way out, so the file is
    // complete.
    StoredSettings reloaded(m_Dir);
    EXPECT_EQ(reloaded.GetInt("StageID"), 4);
    EXPECT_EQ(reloaded.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(reloaded.GetFloat("volume"), 0.1f);
    EXPECT_EQ(reloaded.GetFloat("tiny"), 1e-30f);
    EXPECT_EQ(reloaded.GetFloat("huge"), -FLT_MAX);
    EXPECT_EQ(reloaded.GetFloat("whole"), 3.0f);
    EXPECT_EQ(reloaded.GetInt("whole", -1), -1) << "a whole float must stay a float";
    EXPECT_EQ(reloaded.GetString("name"), "Ana \"the\" player\n\\");
    EXPECT_EQ(reloaded.GetString("nul"), nulText);
    EXPECT_EQ(reloaded.GetString("ключ 🎱"), "日本語");
    EXPECT_EQ(reloaded.GetString(""), "empty key");
    EXPECT_EQ(reloaded.GetInt("after save"), 1);

    // The file is one plain JSON object, readable by any JSON reader.
    nlohmann::json file = nlohmann::json::parse(ReadText(File()));
    EXPECT_EQ(file["StageID"], 4);
    EXPECT_TRUE(file["volume"].is_number_float());
    EXPECT_EQ(file["ключ 🎱"], "日本語");
}

TEST_F(StoredSettingsTest, ReadingAsAnotherTypeGivesTheDefault) {
    StoredSettings settings(m_Dir);
    settings.SetInt("a", 3);
    settings.SetFloat("b", 2.5f);
    // GetInt does not convert text even when it is a number; GetWholeNumber is the reader that
    // accepts digits in quotes.
    settings.SetString("c", "7");
    EXPECT_EQ(settings.GetFloat("a", 1.5f), 1.5f);
    EXPECT_EQ(settings.GetString("a", "d"), "d");
    EXPECT_EQ(settings.GetInt("b", -1), -1);
    EXPECT_EQ(settings.GetInt("c", -1), -1);
    EXPECT_EQ(settings.GetInt("missing", 9), 9);

    settings.SetFloat("a", 0.5f);  // a key holds one value: the new type replaces the old
    EXPECT_EQ(settings.GetInt("a", -1), -1);
    EXPECT_EQ(settings.GetFloat("a"), 0.5f);

    EXPECT_TRUE(settings.HasKey("b"));
    settings.DeleteKey("b");
    EXPECT_FALSE(settings.HasKey("b"));
    settings.DeleteAll();
    EXPECT_FALSE(settings.HasKey("a"));
    EXPECT_TRUE(settings.Save());
    // A second store on the same folder sees what the first one saved, because a load waits for a
    // queued write of its file.
    EXPECT_FALSE(StoredSettings(m_Dir).HasKey("c")) << "deletions are saved too";
}

TEST_F(StoredSettingsTest, BadArgumentsAreRefusedAndStoreNothing) {
    StoredSettings settings(m_Dir);
    // Keys and texts must be valid UTF-8: the byte 0xff cannot occur in it at all, and the 0xc3 in
    // the next check announces a second byte that never comes.
    EXPECT_THROW(settings.SetInt("\xff\xfe", 1), ArgumentError);
    EXPECT_THROW(settings.SetString("k", "\xc3"), ArgumentError);
    // JSON has no notation for NaN or infinity, so such floats are refused at the setter and not
    // first at the save.
    EXPECT_THROW(settings.SetFloat("nan", std::nanf("")), ArgumentOutOfRangeError);
    EXPECT_THROW(settings.SetFloat("inf", INFINITY), ArgumentOutOfRangeError);
    EXPECT_FALSE(settings.HasKey("k"));
    EXPECT_FALSE(settings.HasKey("nan"));
    // Save counts having nothing to do as success.
    EXPECT_TRUE(settings.Save());
    EXPECT_FALSE(fs::exists(File())) << "nothing changed, so nothing is written";
}

TEST_F(StoredSettingsTest, CorruptFilesAreMovedAsideLoggedAndReplacedByDefaults) {
    struct Case {
        const char* name;
        std::string text;
        const char* where;
        const char* why;
    };
    // Lines and columns count from 1 and point to where reading stopped. In the 1e400 row, column
    // 19 is the last character of the number; in the truncated row it is the place just past the
    // 18 characters present; in the UTF-8 row, column 9 is the byte 0x28, which cannot continue
    // 0xc3.
    const Case cases[] = {
        {"bad JSON", "{\n  \"a\": 1,\n  \"b\": \n}\n", "line 4, column 1", "unexpected '}'"},
        {"not an object", "  [1, 2]", "line 1, column 3", "instead of an object"},
        {"a bare value", "42", "line 1, column 1", "instead of an object"},
        {"number beyond any reading", "{\"a\": 1, \"f\": 1e400}", "line 1, column 19", "number overflow"},
        {"empty file", "", "line 1, column 1", "unexpected end of input"},
        {"truncated", "{\"a\": 1, \"b\": \"tex", "line 1, column 19", "missing closing quote"},
        {"bad UTF-8", "{\"a\": \"\xc3\x28\"}", "line 1, column 9", "UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(File(), c.text);
        TestSupport::LogCapture log;
        StoredSettings settings(m_Dir);
        // "a" stands before the damage in some rows, yet nothing from a corrupt file is used.
        EXPECT_FALSE(settings.HasKey("a"));
        EXPECT_EQ(settings.GetInt("level", -1), -1);
        EXPECT_TRUE(log.Contains(File().string(), LogLevel::Error)) << log.Joined();
        EXPECT_TRUE(log.Contains(c.where, LogLevel::Error)) << log.Joined();
        EXPECT_TRUE(log.Contains(c.why, LogLevel::Error)) << log.Joined();

        // Moving the file to a numbered name frees settings.json for new values and leaves the old
        // content for a person to rescue.
        const fs::path aside = m_Dir / "settings.json.corrupt-1";
        EXPECT_EQ(ReadText(aside), c.text) << "the corrupt file is kept as it was";
        EXPECT_FALSE(fs::exists(File()));

        settings.SetInt("level", 2);
        EXPECT_TRUE(settings.Save());
        EXPECT_EQ(StoredSettings(m_Dir).GetInt("level"), 2);
        // Both files go, so the next row's copy gets the number 1 again.
        fs::remove(aside);
        fs::remove(File());
    }
}

TEST_F(StoredSettingsTest, AValueOfAnotherKindCostsOnlyItsKeyAndIsKeptInTheFile) {
    struct Case {
        const char* name;
        std::string text;
        const char* key;
        const char* where;
        const char* why;
    };
    // Each column is where the odd value begins: in the "null" row the n is character 19. These
    // files are sound JSON, so the store warns about one key and does not set the file aside.
    // 4294967296 is 2 to the 32nd and -1e39 lies beyond the float range, so neither fits a type
    // the store offers.
    const Case cases[] = {
        {"a boolean", "{\n  \"StageID\": 12,\n  \"Music\": true\n}\n", "Music", "line 3, column 12", "\"Music\" is a boolean"},
        {"null", "{\"StageID\":12,\"a\":null}", "a", "line 1, column 19", "\"a\" is null"},
        {"an object", "{\"StageID\": 12, \"b\": {\"c\": [1, {\"d\": null}]}}", "b", "line 1, column 22", "\"b\" is an object"},
        {"an array", "{\"a\":\n\n   [1, true],\n \"StageID\": 12}", "a", "line 3, column 4", "\"a\" is an array"},
        {"a last integer past 32 bits", "{\"StageID\":12,\"big\":4294967296}", "big", "line 1, column 21", "too large for 32 bits"},
        {"a float past a float", "{\"f\": -1e39 , \"StageID\": 12}", "f", "line 1, column 7", "\"f\" is a number out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(File(), c.text);
        {
            TestSupport::LogCapture log;
            StoredSettings settings(m_Dir);
            EXPECT_EQ(settings.GetInt("StageID"), 12) << "the other keys are kept";
            EXPECT_FALSE(settings.HasKey(c.key));
            EXPECT_EQ(log.Count(LogLevel::Error), 0u) << log.Joined();
            EXPECT_TRUE(log.Contains(File().string() + ", " + c.where, LogLevel::Warning)) << log.Joined();
            EXPECT_TRUE(log.Contains(c.why, LogLevel::Warning)) << log.Joined();
            EXPECT_EQ(ReadText(File()), c.text) << "loading leaves the file as it was";
            EXPECT_FALSE(fs::exists(m_Dir / "settings.json.corrupt-1"));

            // Changing a value makes the store write the file anew, which is the moment when a
            // value it cannot hold could get lost.
            settings.SetInt("StageID", 13);
            ASSERT_TRUE(settings.Save());
            ASSERT_TRUE(settings.Flush());
        }
        // Compared as parsed JSON, so layout and key order do not matter.
        const nlohmann::json before = nlohmann::json::parse(c.text);
        const nlohmann::json after = nlohmann::json::parse(ReadText(File()));
        EXPECT_EQ(after["StageID"], 13);
        ASSERT_TRUE(after.contains(c.key)) << "a newer version's value survives a save";
        EXPECT_EQ(after.at(c.key), before.at(c.key));
        fs::remove(File());
    }
}

TEST_F(StoredSettingsTest, SettingOrDeletingAKeptKeyReplacesItsValue) {
    // A float holds about seven digits, so 0.123456789012 can be read only roughly, and the file's
    // own number has to be remembered for the save.
    WriteText(File(), "{\"Music\": true, \"Theme\": {\"dark\": 1}, \"Gain\": 0.123456789012}");
    {
        StoredSettings settings(m_Dir);
        EXPECT_FLOAT_EQ(settings.GetFloat("Gain"), 0.123456789012f) << "a rough float still reads";
        settings.SetInt("Music", 0);
        // "Theme" is an object that the store cannot return, yet deleting its key has to take it
        // out of the file as well.
        settings.DeleteKey("Theme");
        ASSERT_TRUE(settings.Save());
    }
    EXPECT_EQ(nlohmann::json::parse(ReadText(File())),
              nlohmann::json::parse("{\"Music\": 0, \"Gain\": 0.123456789012}"))
        << "the double a float holds only roughly is written back as it came";
    {
        StoredSettings settings(m_Dir);
        // Covers the remembered "Gain" number too, so the file ends up as an empty object.
        settings.DeleteAll();
        ASSERT_TRUE(settings.Save());
    }
    EXPECT_EQ(ReadText(File()), "{}\n");
}

TEST_F(StoredSettingsTest, WholeNumbersReadFromIntegersWholeFloatsAndDigitTexts) {
    struct Case {
        const char* value;
        std::optional<int> expected;
    };
    // Numbers count as whole by value, so 12.0 and 1.2e1 give 12 but 12.5 gives nothing. A text
    // must consist of digits alone: no minus, no space, not empty. Both forms must fit an int,
    // which lets 2147483647 through and stops 2147483648 and 3e9.
    const Case cases[] = {
        {"12", 12},           {"12.0", 12},          {"\"12\"", 12},       {"1.2e1", 12},
        {"-3", -3},           {"\"0\"", 0},          {"12.5", std::nullopt}, {"\"12a\"", std::nullopt},
        {"\"\"", std::nullopt}, {"\"-3\"", std::nullopt}, {"\" 12\"", std::nullopt}, {"\"2147483648\"", std::nullopt},
        {"\"2147483647\"", 2147483647}, {"3e9", std::nullopt}, {"true", std::nullopt}, {"[12]", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        WriteText(File(), std::string("{\"StageID\": ") + c.value + "}");
        TestSupport::LogCapture log;
        EXPECT_EQ(StoredSettings(m_Dir).GetWholeNumber("StageID"), c.expected);
    }
    EXPECT_EQ(StoredSettings(m_Dir).GetWholeNumber("missing"), std::nullopt);
}

TEST_F(StoredSettingsTest, AFileOverOneMebibyteIsRefusedKeptAndNeverSavedOver) {
    auto fileOf = [](std::size_t size) {
        std::string text = "{\"StageID\": 12, \"pad\": \"\"}";
        // The padding goes in front of the closing quote and brace, two characters from the end,
        // so the text stays valid JSON of exactly the wanted size.
        text.insert(text.size() - 2, size - text.size(), 'x');
        return text;
    };
    WriteText(File(), fileOf(1024 * 1024));
    EXPECT_EQ(StoredSettings(m_Dir).GetInt("StageID"), 12) << "a file of exactly 1 MiB reads";

    // One byte over the limit makes 1048577, the size that the log has to name.
    const std::string big = fileOf(1024 * 1024 + 1);
    WriteText(File(), big);
    TestSupport::LogCapture log;
    {
        StoredSettings settings(m_Dir);
        EXPECT_FALSE(settings.HasKey("StageID"));
        EXPECT_TRUE(log.Contains(File().string() + " is 1048577 bytes", LogLevel::Error)) << log.Joined();
        settings.SetInt("StageID", 1);
        // A store that refused its file will not save either, since its few values would replace
        // everything in there. The destructor keeps to the same rule, as the comparison after this
        // scope shows.
        EXPECT_FALSE(settings.Save());
    }
    EXPECT_EQ(ReadText(File()), big);
    EXPECT_FALSE(fs::exists(m_Dir / "settings.json.corrupt-1"));
}

TEST_F(StoredSettingsTest, EachCorruptFileGetsItsOwnName) {
    for (int round = 1; round <= 3; ++round) {
        WriteText(File(), "{ broken " + std::to_string(round));
        // Loading moves the broken file aside at once, so the next round can plant a new one. The
        // numbers go up because the earlier copies are still there.
        StoredSettings settings(m_Dir);
    }
    EXPECT_EQ(ReadText(m_Dir / "settings.json.corrupt-1"), "{ broken 1");
    EXPECT_EQ(ReadText(m_Dir / "settings.json.corrupt-2"), "{ broken 2");
    EXPECT_EQ(ReadText(m_Dir / "settings.json.corrupt-3"), "{ broken 3");
}

TEST_F(StoredSettingsTest, ACrashDuringSaveLosesNothing) {
    {
        StoredSettings settings(m_Dir);
        settings.SetInt("StageID", 7);
        ASSERT_TRUE(settings.Save());
    }
    // What a process killed between writing its temp file and the rename leaves behind.
    const fs::path stale = m_Dir / "settings.json.tmp-Ab12Cd";
    // Holds a higher number than the real file, so a load that picked it up would show 8.
    WriteText(stale, "{\"StageID\": 8, \"half");

    TestSupport::LogCapture log;
    StoredSettings settings(m_Dir);
    EXPECT_EQ(settings.GetInt("StageID"), 7);
    // The leftover never took the real file's place, so loading removes it with a warning and does
    // not read it.
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(log.Contains("settings.json.tmp-Ab12Cd", LogLevel::Warning));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    settings.SetInt("StageID", 9);
    ASSERT_TRUE(settings.Save());
    ASSERT_TRUE(settings.Flush());
    for (const auto& entry : fs::directory_iterator(m_Dir))
        EXPECT_EQ(entry.path().filename(), "settings.json") << "a save leaves no temp file behind";
}

TEST_F(StoredSettingsTest, AFailedSaveIsLoggedAndKeepsTheValues) {
    // A folder whose parent is a plain file cannot be made, whoever runs the test.
    const fs::path blocker = m_Dir / "blocker";
    WriteText(blocker, "not a folder");
    const fs::path dir = blocker / "data";
    StoredSettings settings(dir);
    settings.SetInt("StageID", 5);
    {
        TestSupport::LogCapture log;
        // Save answers for the queueing and Flush for the write, so the error shows up one call
        // later.
        EXPECT_TRUE(settings.Save()) << "queued";
        EXPECT_FALSE(settings.Flush()) << "the write failed";
        EXPECT_TRUE(log.Contains((dir / "settings.json").string(), LogLevel::Error)) << log.Joined();
        EXPECT_TRUE(log.Contains("Not a directory", LogLevel::Error)) << log.Joined();
    }
    // The process-wide writer keeps the same failure, with the path and the system's message, for
    // code that did not call Flush itself.
    const std::optional<SaveWriter::Failure> failure = SaveWriter::Instance().LastError();
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->Path, dir / "settings.json");
    EXPECT_NE(failure->Message.find("Not a directory"), std::string::npos) << failure->Message;
    EXPECT_EQ(settings.GetInt("StageID"), 5);

    // With the plain file out of the way the folder can be created. No setter is called before the
    // next Save, so the store must still know that its values are unsaved.
    fs::remove(blocker);
    EXPECT_TRUE(settings.Save());
    EXPECT_TRUE(settings.Flush()) << "the values were still unsaved, so the next save wrote them";
    EXPECT_EQ(StoredSettings(dir).GetInt("StageID"), 5);
}

TEST_F(StoredSettingsTest, AnUnreadableFileIsNeverSavedOver) {
    // The inner folder also stops settings.json from being removed as an empty folder.
    fs::create_directories(File() / "inner");  // "settings.json" is a folder: it can be neither read nor replaced
    TestSupport::LogCapture log;
    {
        StoredSettings settings(m_Dir);
        // Leaves an unsaved change, so that both Save and the destructor have something to write.
        settings.SetInt("a", 1);
        EXPECT_FALSE(settings.Save());
    }
    EXPECT_TRUE(log.Contains("cannot read", LogLevel::Error)) << log.Joined();
    EXPECT_TRUE(fs::is_directory(File() / "inner"));
}

TEST_F(StoredSettingsTest, DataDirectoryFollowsTheEnvironmentAndOverride) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(DataDirectory::Default(), fs::path("/xdg/data/tumblepot"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/data");  // not absolute: ignored
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(DataDirectory::Default(), fs::path("/home/player/.local/share/tumblepot"));
    }
    {
        // A null value unsets the variable, and the path under HOME takes over.
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", "/home/other");
        EXPECT_EQ(DataDirectory::Default(), fs::path("/home/other/.local/share/tumblepot"));
    }
    EXPECT_THROW(DataDirectory::Set(""), ArgumentError);

    const fs::path dir = m_Dir / "made" / "on" / "use";
    // Overrides the folder taken from the environment. The new one and its missing parents exist
    // by the time Get has returned.
    DataDirectory::Set(dir);
    EXPECT_EQ(DataDirectory::Get(), dir);
    EXPECT_TRUE(fs::is_directory(dir));
}

TEST_F(StoredSettingsTest, MovingTheInstanceSavesThenLoadsTheNewFolder) {
    const fs::path first = m_Dir / "first";
    const fs::path second = m_Dir / "second";
    fs::create_directories(second);
    // A different value waits in the second folder, so the number read after the move tells which
    // file was loaded.
    WriteText(second / "settings.json", "{\"StageID\": 12}");

    StoredSettings::SetDataDirectory(first);
    StoredSettings& settings = StoredSettings::Instance();
    EXPECT_EQ(settings.FilePath(), first / "settings.json");
    // No Save follows this change; the move itself has to write it to the first folder.
    settings.SetInt("StageID", 3);

    StoredSettings::SetDataDirectory(second);
    // The move happens inside the same object, so a reference taken earlier stays valid and shows
    // the new folder's values.
    EXPECT_EQ(&StoredSettings::Instance(), &settings);
    EXPECT_EQ(settings.GetInt("StageID"), 12);
    EXPECT_EQ(StoredSettings(first).GetInt("StageID"), 3) << "the change was saved before moving";
}

TEST_F(StoredSettingsTest, ASaveReturnsBeforeTheDiskAndReadsComeFromMemory) {
    {
        StoredSettings settings(m_Dir);
        settings.SetInt("StageID", 1);
        ASSERT_TRUE(settings.Save());
        ASSERT_TRUE(settings.Flush());
        EXPECT_EQ(StoredSettings(m_Dir).GetInt("StageID"), 1);

        // Declared after the store and therefore destroyed before it, so the worker runs again by
        // the time the store's destructor saves the 5.
        PausedWriter paused;
        settings.SetInt("StageID", 2);
        EXPECT_TRUE(settings.Save());
        EXPECT_EQ(SaveWriter::Instance().Pending(), 1u) << "the write waits on the worker";
        EXPECT_EQ(nlohmann::json::parse(ReadText(File()))["StageID"], 1) << "the file is not written yet";
        EXPECT_EQ(settings.GetInt("StageID"), 2) << "a read after a save gives the saved value";

        // What quitting does: a flush writes what is pending, held worker or not.
        EXPECT_TRUE(settings.Flush());
        EXPECT_EQ(nlohmann::json::parse(ReadText(File()))["StageID"], 2);

        settings.SetInt("StageID", 3);
        settings.SetString("name", "Ana");
        EXPECT_TRUE(settings.Save());
        EXPECT_EQ(StoredSettings(m_Dir).GetInt("StageID"), 3) << "a load waits for the queued write of its file";

        settings.SetInt("StageID", 4);
        // Queues the 4 while the worker is held; the 5 set next must replace it or land after it.
        EXPECT_TRUE(settings.Save());
        settings.SetInt("StageID", 5);  // left to the destructor
    }
    StoredSettings reloaded(m_Dir);
    EXPECT_EQ(reloaded.GetInt("StageID"), 5) << "the destructor saves and waits";
    EXPECT_EQ(reloaded.GetString("name"), "Ana");
    for (const auto& entry : fs::directory_iterator(m_Dir)) EXPECT_EQ(entry.path().filename(), "settings.json");
}

TEST_F(StoredSettingsTest, QueuedSavesOfManyFilesEachLandTheirLatestValues) {
    std::vector<std::unique_ptr<StoredSettings>> files;
    for (int f = 0; f < 4; ++f) files.push_back(std::make_unique<StoredSettings>(m_Dir / std::to_string(f)));
    {
        PausedWriter paused;
        for (int i = 0; i < 100; ++i) {
            // i * 7 % 4 visits the files in the order 0, 3, 2, 1 and repeats, so a hundred saves
            // give each file 25, the count checked at the end.
            StoredSettings& settings = *files[static_cast<std::size_t>(i * 7 % 4)];
            settings.SetInt("round", i);
            settings.SetInt("count", settings.GetInt("count") + 1);
            ASSERT_TRUE(settings.Save());
            // Frees the worker at 0, 33, 66 and 99, and the next line holds it again at 10, 43 and
            // 76. Some saves thus replace waiting ones while others meet a running worker.
            if (i % 33 == 0) SaveWriter::Instance().Resume();
            if (i % 33 == 10) SaveWriter::Instance().Pause();
        }
        for (const auto& settings : files) EXPECT_TRUE(settings->Flush());
    }
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE(f);
        nlohmann::json file = nlohmann::json::parse(ReadText(m_Dir / std::to_string(f) / "settings.json"));
        // The store in memory is the reference for the last round number, for example 99 for file
        // 1.
        EXPECT_EQ(file["round"], files[static_cast<std::size_t>(f)]->GetInt("round"));
        EXPECT_EQ(file["count"], 25);
    }
}

// The saver saves ever larger "StageID" values into the folder args[0] until it is killed,
// writing each value that landed to the descriptor args[1].
const TestSupport::ChildRole KilledSaver("stored-settings-saver", [](const std::vector<std::string>& args) {
    // The descriptor number comes as text because a child's arguments are strings; it is the write
    // end of the test's pipe.
    const int confirmations = std::stoi(args.at(1));
    // Keeps lesser lines off the console, such as the warning a load gives for a temp file that
    // the previous kill left behind.
    Log::SetConsoleLevel(LogLevel::Fatal);
    // The child has a writer of its own, declared before the store so that it outlives it.
    SaveWriter writer;
    StoredSettings settings(args.at(0), writer);
    // Goes on from the stored value, so the numbers keep rising over the rounds and the parent can
    // compare them.
    for (int value = settings.GetInt("StageID") + 1;; ++value) {
        settings.SetInt("StageID", value);
        // A value is reported after Flush has confirmed it, so the parent does not hear of one
        // that failed to land. The exit codes mark a child that stopped by itself, which the
        // parent treats as a failure.
        if (!settings.Save() || !settings.Flush()) return 3;
        if (::write(confirmations, &value, sizeof value) != sizeof value) return 2;
    }
});

TEST_F(StoredSettingsTest, AProcessKilledWhileSavingLeavesTheLastOrThePreviousValue) {
    // "Music" is a boolean the store cannot return; it has to survive each interrupted save as
    // well.
    WriteText(File(), "{\"Music\": true, \"StageID\": 0}\n");
    SaveWriter::Instance().Flush();
    std::mt19937 random(20240611);
    // The newest value known to have landed in the file.
    int last = 0;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        int confirmations[2];
        ASSERT_EQ(::pipe(confirmations), 0);
        // The parent closes its own copy of the write end right after this. If that stayed open,
        // the draining loop after the kill would wait forever instead of seeing the end of the
        // pipe.
        const pid_t child = TestSupport::StartChild("stored-settings-saver", {m_Dir.string(), std::to_string(confirmations[1])});
        ::close(confirmations[1]);
        // Kill after a few landed saves and a seeded spin, so the kill meets every stage of a save.
        const int saves = std::uniform_int_distribution<int>(0, 1)(random);
        int value = 0;
        // Waits for at most one confirmed save; in a round that waits for none, the kill may come
        // before the child has saved anything.
        for (int i = 0; i < saves && ::read(confirmations[0], &value, sizeof value) == sizeof value; ++i) last = value;
        // volatile keeps the compiler from dropping the empty countdown.
        volatile int spin = std::uniform_int_distribution<int>(0, 200000)(random);
        while (spin > 0) spin = spin - 1;
        ::kill(child, SIGKILL);
        int status = 0;
        // Once the child is gone it can change neither the file nor the pipe. The loop further
        // down then drains confirmations that were sent but not yet read when the kill came.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with " << status;
        while (::read(confirmations[0], &value, sizeof value) == sizeof value) last = value;
        ::close(confirmations[0]);

        const nlohmann::json file = nlohmann::json::parse(ReadText(File()));
        const int stored = file.at("StageID").get<int>();
        // The kill can fall between the file's replacement and the confirmation: with 7 confirmed
        // and 8 already in place, the file holds 8, one ahead. A lower number would mean a lost
        // save.
        ASSERT_TRUE(stored == last || stored == last + 1) << "stored " << stored << ", last landed " << last;
        ASSERT_EQ(file.at("Music"), true);
        // Takes over a value that landed unconfirmed, since the next child starts from the stored
        // one.
        last = stored;
    }
}

namespace {

/// One value of a settings file as a newer version or a hand edit may leave it.
nlohmann::json OddValue(int kind, int number, const std::string& text) {
    // Kinds 0 to 3 give types the store has no getter for. Kind 4 lies beyond 32 bits and kind 9
    // beyond the float range, unless the number is 0. Kind 7 is a multiple of an eighth, which a
    // float holds exactly, while kind 8 needs the digits of a double unless the number divides by
    // 7.
    switch (kind) {
        case 0: return number % 2 == 0;
        case 1: return nullptr;
        case 2: return nlohmann::json::array({number, text, nullptr});
        case 3: return nlohmann::json{{text, {{"n", number}}}};
        case 4: return std::int64_t{number} * 4294967296LL + 7;
        case 5: return text;
        case 6: return number;
        case 7: return static_cast<double>(static_cast<float>(number) / 8.0f);
        case 8: return number / 7.0;
        default: return number * 1e39;
    }
}

}  // namespace

RC_GTEST_PROP(StoredSettingsProperty, AValidStageIdAndEveryUnknownKeySurviveASave, ()) {
    const fs::path folder = fs::temp_directory_path() / ("tumblepot-settings-prop-" + std::to_string(::getpid()));
    // The property's body runs many times with the same folder name, so what the previous run left
    // is removed first.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The upper bound is exclusive, so the largest stage is 16777215; whole numbers up to there
    // are exact even in a float.
    const int stage = *rc::gen::inRange(1, 1 << 24);
    const int form = *rc::gen::inRange(0, 3);
    nlohmann::json before = nlohmann::json::object();
    // Writes the same stage as an integer, as a whole float such as 12.0, or as a text of digits,
    // the three forms GetWholeNumber accepts.
    before["StageID"] = form == 0 ? nlohmann::json(stage) : form == 1 ? nlohmann::json(double(stage)) : nlohmann::json(std::to_string(stage));
    const auto keyGen = rc::gen::nonEmpty(rc::gen::container<std::string>(rc::gen::elementOf(std::string("abcxyz_0189 "))));
    const int extras = *rc::gen::inRange(0, 8);
    for (int i = 0; i < extras; ++i) {
        const std::string key = *keyGen;
        // The test sets these two names itself, so a random key must not overwrite them.
        if (key == "StageID" || key == "touched") continue;
        before[key] = OddValue(*rc::gen::inRange(0, 10), *rc::gen::inRange(-1000, 1000), *keyGen);
    }
    // An indent of -1 puts the JSON on one line and 2 spreads it over several. The temporary
    // stream closes at the end of the statement, so the file is complete before the store loads
    // it.
    std::ofstream(folder / "settings.json") << before.dump(*rc::gen::element(-1, 2));
    {
        TestSupport::LogCapture log;
        StoredSettings settings(folder);
        RC_ASSERT(settings.GetWholeNumber("StageID") == std::optional<int>(stage));
        // Without a change Save would write nothing, and the file would stay the same without
        // proving anything.
        settings.SetInt("touched", 1);
        RC_ASSERT(settings.Save());
        RC_ASSERT(settings.Flush());
    }
    nlohmann::json after = nlohmann::json::parse(ReadText(folder / "settings.json"));
    RC_ASSERT(after["touched"] == 1);
    // With the test's own key taken out again, the rest has to equal the input, odd values
    // included.
    after.erase("touched");
    RC_ASSERT(after == before);
    fs::remove_all(folder);
}
