/*
 * Checks that hiding repeated lines affects the console while an attached sink still gets each
 * message. The Console helper sets the level to Warning, captures stderr while the given lines
 * run, and then returns what was printed.
 */
#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using Engine::Log;
using Engine::LogLevel;

/// The console's lines of `write`, with the console at Warning.
template <class F>
std::string Console(F write) {
    // The console level is process-wide, so the old one is put back for later tests.
    const LogLevel before = Log::ConsoleLevel();
    Log::SetConsoleLevel(LogLevel::Warning);
    testing::internal::CaptureStderr();
    write();
    std::fflush(stderr);
    std::string out = testing::internal::GetCapturedStderr();
    Log::SetConsoleLevel(before);
    return out;
}

TEST(Log, RepeatsCanBeKeptOffTheConsoleButNotFromTheSinks) {
    TestSupport::LogCapture sink;
    const std::string once = Console([] {
        Log::SetConsoleRepeatsSuppressed(true);
        Log::Error("table is broken");
        Log::Error("table is broken");
        Log::Warning("another line");
        Log::Info("below the console level");
        Log::Error("table is broken");
    });
    // The third error stays hidden although another line came between, so more than the last line
    // is remembered.
    EXPECT_EQ(once, "[error] table is broken\n[warning] another line\n");
    EXPECT_EQ(sink.Count(LogLevel::Error), 3u);

    // Turned off, it forgets: the same line is printed again, every time.
    const std::string again = Console([] {
        Log::SetConsoleRepeatsSuppressed(false);
        Log::Error("table is broken");
        Log::Error("table is broken");
    });
    EXPECT_EQ(again, "[error] table is broken\n[error] table is broken\n");
}

}  // namespace
