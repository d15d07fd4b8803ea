/*
 * Checks how the results of several check workers merge into one summary. The table test feeds
 * Aggregate hand-made runs, each a list of assigned levels with the output, exit code and signal
 * of its worker, and inspects the failure count and the lines. The second test gets its results
 * from real shell processes, then passes them through the same Aggregate.
 */
#include "tools/LevelCheckWorkers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

namespace {

using Tools::LevelCheckWorkers;
using Tools::WorkerProcesses;

LevelCheckWorkers::Run Worker(std::vector<uint32_t> levels, std::string output, int exitCode, int signal = 0) {
    // The inner braces build the process result, the same kind of value WorkerProcesses::Run
    // returns; a signal of 0 stands for a worker that was not killed.
    return {std::move(levels), {std::move(output), exitCode, signal}};
}

bool Has(const LevelCheckWorkers::Summary& s, const std::string& text) {
    return std::any_of(s.Lines.begin(), s.Lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

struct Case {
    const char* Name;
    std::vector<LevelCheckWorkers::Run> Runs;
    // Counts failures without doubling them: a killed worker with one unreported level gives 1,
    // not 2, and a worker that dies after reporting all its levels still gives 1.
    int Failed;
    std::vector<std::string> Expected;  // each appears in some line
};

TEST(LevelCheckWorkers, EveryLevelIsAccountedForAndEveryLostWorkerFailsByName) {
    const std::vector<Case> cases = {
        {"all ok, merged in level order",
         {Worker({1, 3}, "level 1: ok in 1\nlevel 3: ok in 2\n", 0), Worker({2}, "level 2: ok in 1\n", 0)},
         0,
         {}},
        {"a failed level: exit 1 with its error line",
         {Worker({1, 3}, "level 1: ok\nlevel 3: error: not solved\n", 1), Worker({2}, "level 2: ok\n", 0)},
         1,
         {"level 3: error: not solved"}},
        {"a worker killed mid-way: its unreported level fails, the worker is named",
         {Worker({1, 3}, "level 1: ok\n", -1, SIGKILL), Worker({2}, "level 2: ok\n", 0)},
         1,
         {"level 3: error: its check worker printed no result", "level(s) 1, 3 died by signal 9"}},
        {"a worker that prints nothing yet exits 0",
         {Worker({1}, "level 1: ok\n", 0), Worker({2, 4}, "", 0)},
         2,
         {"level 2: error: its check worker printed no result", "level 4: error: its check worker printed no result",
          "level(s) 2, 4 exited with code 0"}},
        {"a worker that reports every level but dies at the end",
         {Worker({1}, "level 1: ok\n", -1, SIGSEGV), Worker({2}, "level 2: ok\n", 0)},
         1,
         {"level(s) 1 died by signal 11"}},
        {"a non-zero exit with no error line",
         {Worker({1}, "level 1: ok\n", 3), Worker({2}, "level 2: ok\n", 0)},
         1,
         {"level(s) 1 exited with code 3"}},
        {"a warning is no outcome; lines about other levels do not count for this one",
         {Worker({1}, "level 1: warning: 3 stars at 2 left\nlevel 2: ok\n", 0), Worker({2}, "", 0)},
         2,
         {"level 1: error: its check worker printed no result", "level 2: error: its check worker printed no result"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto s = LevelCheckWorkers::Aggregate(c.Runs, "tumblepot");
        EXPECT_EQ(s.Failed, c.Failed);
        for (const std::string& e : c.Expected) EXPECT_TRUE(Has(s, e)) << e;
        if (c.Failed == 0) {
            EXPECT_FALSE(Has(s, "error"));
        }
        // Level lines come in level order, whatever worker held them.
        uint32_t last = 0;
        for (const std::string& l : s.Lines) {
            uint32_t id = 0;
            // Worker lines containing "level(s) 1, 3" stop the scan at "(", so they are skipped.
            // The return value only tells that a number was read, not that the colon followed.
            if (std::sscanf(l.c_str(), "level %u:", &id) != 1) continue;
            // Equal numbers are allowed because one level may have several lines, such as a
            // warning and an error.
            EXPECT_GE(id, last) << l;
            last = id;
        }
    }
}

TEST(LevelCheckWorkers, ARealWorkerKilledBySignalIsSeenAsSuch) {
    // `$$` is the shell's own process id, so it kills itself after printing. Level 1 therefore has
    // its ok line and can fail only through the signal, while the second shell exits with 0 but
    // prints nothing for level 2.
    const auto results = WorkerProcesses::Run("/bin/sh", {{"-c", "echo 'level 1: ok'; kill -9 $$"}, {"-c", "exit 0"}});
    // Must be fatal: the lines below index both results.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].Signal, SIGKILL);
    EXPECT_EQ(results[1].ExitCode, 0);
    const auto s = LevelCheckWorkers::Aggregate({{{1}, results[0]}, {{2}, results[1]}}, "sh");
    EXPECT_EQ(s.Failed, 2);
    EXPECT_TRUE(Has(s, "died by signal 9"));
    EXPECT_TRUE(Has(s, "level 2: error: its check worker printed no result"));
}

}  // namespace
