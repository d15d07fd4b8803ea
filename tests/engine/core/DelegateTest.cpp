/*
 * Checks how delegates compare, how an event changes while it is being raised, and how captured
 * log messages are looked up. Handlers append to a vector, so one comparison covers both who was
 * called and in what order. The lists are cleared between raises to judge each raise alone.
 */
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct Listener {
    std::vector<int> got;
    void OnA(int v) { got.push_back(v); }
    // Negates the value so the list tells the methods apart: a raise with 1 leaves 1 from OnA and
    // -1 from OnB.
    void OnB(int v) { got.push_back(-v); }
};

int g_Free = 0;
void FreeHandler(int v) { g_Free += v; }

TEST(Delegates, EqualityByObjectAndMethod) {
    Listener a, b;
    using D = Delegate<void(int)>;
    auto lambda = [](int) {};
    // Equal to its own copies, but not to a second delegate built from the same lambda.
    D fromLambda(lambda);
    struct Case {
        D x, y;
        bool equal;
    };
    const Case cases[] = {
        {D(&a, &Listener::OnA), D(&a, &Listener::OnA), true},
        {D(&a, &Listener::OnA), D(&a, &Listener::OnB), false},
        {D(&a, &Listener::OnA), D(&b, &Listener::OnA), false},
        {D(&FreeHandler), D(&FreeHandler), true},
        {fromLambda, fromLambda, true},
        {fromLambda, D(lambda), false},
        {D(), D(), true},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].x == cases[i].y, cases[i].equal) << i;
}

TEST(Delegates, EventsCallInOrderAndRemoveByRebuiltDelegate) {
    Listener l;
    Event<void(int)> e;
    e += {&l, &Listener::OnA};
    e += {&l, &Listener::OnB};
    e += {&l, &Listener::OnA};
    e(1);
    EXPECT_EQ(l.got, (std::vector<int>{1, -1, 1}));
    e -= {&l, &Listener::OnA};  // the last such subscription goes
    l.got.clear();
    e(2);
    EXPECT_EQ(l.got, (std::vector<int>{2, -2}));
}

TEST(Delegates, HandlersMayUnsubscribeDuringARaise) {
    Event<void(int)> e;
    std::vector<int> calls;
    // Named because removal needs an equal delegate, and one rebuilt from the lambda would not
    // match.
    Delegate<void(int)> second([&](int) { calls.push_back(2); });
    e += Delegate<void(int)>([&](int) {
        calls.push_back(1);
        e -= second;
    });
    e += second;
    e(0);
    EXPECT_EQ(calls, (std::vector<int>{1})) << "a handler removed during the raise is not called in it";
    calls.clear();
    e(0);
    EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST(Delegates, ACopyTakesTheSubscriptionsLiveNow) {
    Event<void()> e;
    std::vector<int> calls;
    Delegate<void()> gone([&] { calls.push_back(2); });
    Event<void()> copy;
    // The copy holds this handler too; the flag, captured by reference, keeps `copy()` from
    // changing the events again.
    bool first = true;
    e += Delegate<void()>([&] {
        calls.push_back(1);
        if (!first) return;
        first = false;
        e -= gone;
        e += Delegate<void()>([&] { calls.push_back(3); });
        copy = e;  // taken mid-raise: without the removed one, with the added one
    });
    // Subscribed after the handler that removes it, so its turn is still to come at that moment.
    e += gone;
    e();
    calls.clear();
    copy();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_EQ(copy.Count(), 2u);
}

TEST(Log, SinksCaptureEveryLevel) {
    TestSupport::LogCapture log;
    Log::Info("hello");
    Log::Errorf("bad {}", 42);
    EXPECT_TRUE(log.Contains("hello", LogLevel::Info));
    EXPECT_TRUE(log.Contains("bad 42", LogLevel::Error));
    // The level must match as well as the text.
    EXPECT_FALSE(log.Contains("hello", LogLevel::Warning));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
