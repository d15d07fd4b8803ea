/*
 * Checks that game debug logging stays silent until it is switched on, and what each log call
 * writes once it is. A single table pairs calls with the level and text they must produce; one
 * test runs it with logging off and expects no lines, another runs it with logging on and expects
 * one line per call. The switch is static state shared by the tests, so the fixture puts it back
 * to off after each one.
 */
#include "game/core/GameDebug.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Common::GameDebug;
using Engine::LogLevel;

class GameDebugTest : public ::testing::Test {
protected:
    // Runs even when an assertion ended the test early, so SilentByDefault finds the switch off
    // whatever the order of the tests.
    ~GameDebugTest() override { GameDebug::SetEnabled(false); }
};

struct Entry {
    const char* name;
    std::function<void()> call;
    LogLevel level;
    std::string text;
};

std::vector<Entry> AllEntryPoints() {
    // The lambdas below run after this function has returned, so they capture the context by
    // value; a reference to this local would dangle.
    const GameDebug::Context ball{"Ball_3"};
    return {
        {"Log", [] { GameDebug::Log("plain"); }, LogLevel::Info, "plain"},
        {"Log ctx", [=] { GameDebug::Log("plain", ball); }, LogLevel::Info, "[Ball_3] plain"},
        {"LogWarning", [] { GameDebug::LogWarning("careful"); }, LogLevel::Warning, "careful"},
        {"LogWarning ctx", [=] { GameDebug::LogWarning("careful", ball); }, LogLevel::Warning, "[Ball_3] careful"},
        {"LogError", [] { GameDebug::LogError("broken"); }, LogLevel::Error, "broken"},
        {"LogError ctx", [=] { GameDebug::LogError("broken", ball); }, LogLevel::Error, "[Ball_3] broken"},
        {"LogFormatted", [] { GameDebug::LogFormatted("Level {0}: {1}", 3, "x"); }, LogLevel::Info, "Level 3: x"},
        {"LogFormatted ctx", [=] { GameDebug::LogFormatted("{0:D2}", ball, 7); }, LogLevel::Info, "[Ball_3] 07"},
        {"LogFormatted no args", [] { GameDebug::LogFormatted("done"); }, LogLevel::Info, "done"},
        {"LogWarningFormatted", [] { GameDebug::LogWarningFormatted("{0}%", 50); }, LogLevel::Warning, "50%"},
        {"LogWarningFormatted ctx", [=] { GameDebug::LogWarningFormatted("{0}", ball, 1.5f); }, LogLevel::Warning,
         "[Ball_3] 1.5"},
        {"LogErrorFormatted", [] { GameDebug::LogErrorFormatted("{1}{0}", "a", "b"); }, LogLevel::Error, "ba"},
        {"LogErrorFormatted ctx", [=] { GameDebug::LogErrorFormatted("id {0}", ball, 42u); }, LogLevel::Error,
         "[Ball_3] id 42"},
    };
}

TEST_F(GameDebugTest, SilentByDefault) {
    EXPECT_FALSE(GameDebug::IsEnabled());
    TestSupport::LogCapture log;
    for (const Entry& e : AllEntryPoints()) e.call();
    // The format asks for argument 9 and none is passed, yet not even a report about the format
    // may appear while logging is off.
    GameDebug::LogFormatted("{9} bad format is not even looked at");
    EXPECT_TRUE(log.Lines().empty()) << log.Joined();
}

TEST_F(GameDebugTest, EnabledWritesEachEntryPointAtItsLevel) {
    GameDebug::SetEnabled(true);
    for (const Entry& e : AllEntryPoints()) {
        SCOPED_TRACE(e.name);
        // A new capture for each entry keeps the count at one and the line at index 0.
        TestSupport::LogCapture log;
        e.call();
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].Level, e.level);
        EXPECT_EQ(log.Lines()[0].Text, e.text);
    }
}

TEST_F(GameDebugTest, BadFormatIsLoggedNotThrown) {
    GameDebug::SetEnabled(true);
    TestSupport::LogCapture log;
    // {1} needs a second argument and only 3 is passed, so the line carries the raw format
    // followed by a reason in place of formatted text.
    EXPECT_NO_THROW(GameDebug::LogErrorFormatted("Level {1}", 3));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].Text.starts_with("Level {1} (bad format: ")) << log.Joined();
}

}  // namespace
