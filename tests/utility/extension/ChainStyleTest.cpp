/*
 * Checks helpers that write switches, loops and conditions as chained calls on a value, and a
 * validation chain that carries a value along with the messages of its failed checks. Callbacks
 * leave their marks in lists, strings or counters, so that both the number of calls and their
 * order can be compared.
 */
#include "utility/extension/ChainStyleExtension.h"
#include "utility/extension/ValidateExtension.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace Orlo::Extension;
namespace CS = Orlo::Extension::ChainStyleExtension;
namespace VE = Orlo::Extension::ValidateExtension;

TEST(ChainStyleExtension, SwitchRunsTheFirstBreakingCaseOnly) {
    std::vector<char> calls;
    auto act = [&](char c) { calls.push_back(c); };
    auto state = CS::Switch(3, act);
    state = CS::Case(state, 1, 'x');
    // A matching case breaks unless told otherwise: it returns an empty state, and the later Case
    // and Default calls then do nothing.
    state = CS::Case(state, 3, 'y');
    state = CS::Case(state, 3, 'z');
    state = CS::Default(state, 'w');
    EXPECT_EQ(calls, (std::vector<char>{'y'}));
    EXPECT_FALSE(state.has_value());

    calls.clear();
    // With false the case runs but leaves the switch open, so the default still follows. The
    // predicate between them fails, as 3 is not above 10.
    auto open = CS::Case(CS::Switch(3, act), 3, 'y', false);
    CS::Default(CS::Case(open, [](const int& v) { return v > 10; }, 'p'), 'w');
    EXPECT_EQ(calls, (std::vector<char>{'y', 'w'}));

    calls.clear();
    std::string word = "abc";
    // The selector turns the word into its length, and the case is compared with that 3.
    CS::Case(CS::Switch(word, [](const std::string& w) { return w.size(); }, act), std::size_t{3}, 's');
    EXPECT_EQ(calls, (std::vector<char>{'s'}));
}

TEST(ChainStyleExtension, ForStepsAndRejectsSteppingThatNeverEnds) {
    struct Case { int from, to, step; std::vector<int> visited; };
    // The end is excluded, and a range that is empty from the start visits nothing, even with a
    // negative step. The rows near INT_MAX must stop after one visit, where adding the step would
    // overflow.
    const Case cases[] = {
        {0, 10, 3, {0, 3, 6, 9}}, {5, 5, 1, {}}, {5, 2, -1, {}},
        {INT_MAX - 2, INT_MAX, 5, {INT_MAX - 2}}, {0, 3, INT_MAX, {0}},
    };
    int target = 0;
    for (const Case& c : cases) {
        std::vector<int> visited;
        CS::For(target, c.from, c.to, c.step, [&](int i) { visited.push_back(i); });
        EXPECT_EQ(visited, c.visited) << c.from << ".." << c.to << " by " << c.step;
    }
    // Here the range is not empty, so a step of zero or below could never reach the end and is
    // refused.
    EXPECT_THROW(CS::For(target, 0, 3, 0, [](int) {}), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(CS::For(target, 0, 3, -2, [](int) {}), Engine::ArgumentOutOfRangeError);

    std::vector<int> seen;
    // The short form counts from 0 and passes the target by reference: 0 + 1 + 2 = 3.
    CS::For(target, 3, [&](int i, int& t) { t += i; seen.push_back(i); });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(target, 3);
}

TEST(ChainStyleExtension, DoIfAndLoops) {
    int value = 1;
    int runs = 0;
    // The body runs once before the condition is looked at.
    CS::DoWhile(value, false, [&] { ++runs; });
    EXPECT_EQ(runs, 1);
    // 1 doubles to 2, 4, 8 and 16, which is four rounds on top of the one run before.
    CS::While(value, [](int& v) { return v < 16; }, [](int& v) { v *= 2; }, [&] { ++runs; });
    EXPECT_EQ(value, 16);
    EXPECT_EQ(runs, 5);

    std::string log;
    CS::If(value, [](int& v) { return v == 16; }, [&] { log += "s"; });
    // The second callback is the else branch and receives the value.
    CS::If(value, false, [&] { log += "s"; }, [&](int& v) { log += std::to_string(v); });
    CS::If(value, [] { return false; }, [&](bool answer) { log += answer ? "T" : "F"; });
    CS::Do(value, [&] { log += "a"; }, [&](int& v) { log += std::to_string(v + 1); });
    EXPECT_EQ(log, "s16Fa17");
}

TEST(ValidateExtension, FailedChecksCollectTheirMessagesInOrder) {
    // The innermost check runs first. "ab" is too short, passes the test for a, and fails the one
    // for z, so a failure does not stop the later checks.
    auto result = VE::Validate(
        VE::Validate(VE::Validate(std::string("ab"), [](const std::string& s) { return s.size() > 3; }, "too short"),
                     [](const std::string& s) { return s.front() == 'a'; }, "no a"),
        [](const std::string& s) { return s.back() == 'z'; }, "no z");
    EXPECT_EQ(result.Entity(), "ab");
    EXPECT_EQ(result.ErrorsArray(), (std::vector<std::string>{"too short", "no z"}));
    // Gives access to the result's own list, so clearing it also empties what Errors returns.
    result.ErrorsList().clear();
    EXPECT_TRUE(result.Errors().empty());
}
