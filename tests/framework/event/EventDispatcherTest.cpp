/*
 * Exercises an event dispatcher that keeps its listeners per enum key and walks them from higher
 * to lower priority. Recorders are added by handler name and write into one shared journal, which
 * the tests compare with the expected call sequence. The names come from the type description, so
 * the fixture registers that type before a test adds a listener by name. Later tests register
 * member pointers and callables instead, and change the registrations from inside a running walk.
 */
#include "engine/core/CoreTypes.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "framework/event/EventDispatcher.h"
#include "framework/event/HandlerMark.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace EventDispatcherTests {
namespace {

using namespace Vesk::Event;
using TestSupport::LogCapture;

enum class Ev { A, B };

/// Handlers that write what they got into a shared journal.
struct Recorder {
    std::string tag;
    std::vector<std::string>* journal = nullptr;
    // Handed back by Plain to steer the walk: a true stops it, while a false or an empty any lets
    // it go on.
    std::any returns;

    std::any Plain() {
        journal->push_back(tag);
        return returns;
    }
    // Takes the whole argument list as one parameter, so a dispatch without arguments still calls
    // it, with size 0.
    void Array(const std::vector<std::any>& args) { journal->push_back(tag + ":array" + std::to_string(args.size())); }
    // The cast throws unless the sender is exactly a std::string, so a dispatch that reaches this
    // handler must pass one, not a string literal.
    void Args(EventArgs e) {
        journal->push_back(tag + ":" + std::any_cast<std::string>(e.sender) + "/" + std::to_string(e.args.size()));
    }
    // Writes "none" for an empty sender or an empty b, which makes a parameter that got no
    // argument visible in the journal.
    void Three(std::any sender, int a, std::string b) {
        std::string s = sender.has_value() ? std::any_cast<std::string>(sender) : "none";
        journal->push_back(tag + ":" + s + "," + std::to_string(a) + "," + (b.empty() ? "none" : b));
    }
    void Two(int a, int b) { journal->push_back(tag + ":" + std::to_string(a) + "," + std::to_string(b)); }

    // The name "@Sender" marks the parameter that receives the sender when the arguments alone do
    // not fill the list; the other names stand for ordinary arguments.
    static void Describe(Engine::TypeBuilder<Recorder>& b) {
        EventMethods(b)
            .Add("Plain", &Recorder::Plain)
            .Add("Array", &Recorder::Array)
            .Add("Args", &Recorder::Args)
            .Add("Three", &Recorder::Three, {"@Sender", "a", "b"})
            .Add("Two", &Recorder::Two, {"a", "b"});
    }
};

class Dispatcher : public ::testing::Test {
protected:
    void SetUp() override { Engine::RegisterType<Recorder>("Recorder"); }
    Recorder& Make(const std::string& tag, std::any returns = {}) {
        // Each recorder is allocated on its own because the dispatcher is given its address, and
        // growing the vector must not move it.
        recorders.push_back(std::make_unique<Recorder>(Recorder{tag, &journal, std::move(returns)}));
        return *recorders.back();
    }
    std::vector<std::string> journal;
    std::vector<std::unique_ptr<Recorder>> recorders;
    // Declared last, so it is destroyed before the recorders whose addresses it was given.
    EventDispatcher d;
};

TEST_F(Dispatcher, HigherPriorityFirstAndEqualPrioritiesLatestFirst) {
    d.AddListener(Ev::A, &Make("p5"), "Plain", 5);
    d.AddListener(Ev::A, &Make("p0"), "Plain", 0);
    d.AddListener(Ev::A, &Make("p10"), "Plain", 10);
    // Same priority as "p5" but added later, so it is called ahead of it.
    d.AddListener(Ev::A, &Make("p5b"), "Plain", 5);
    d.Dispatch(Ev::A);
    EXPECT_EQ(journal, (std::vector<std::string>{"p10", "p5b", "p5", "p0"}));
}

TEST_F(Dispatcher, ConsumedEventsStopTheWalk) {
    struct Case {
        const char* name;
        std::any firstReturns;
        // Decides from a handler's return value whether the walk stops. Left empty, the plain rule
        // holds that a returned true stops it.
        EventDispatcher::ResultPredicate result;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"true stops", true, {}, {"first"}},
        {"false goes on", false, {}, {"first", "second"}},
        {"no value goes on", std::any{}, {}, {"first", "second"}},
        {"predicate on 0 stops", 0, [](const std::any& v) { return v.type() == typeid(int) && std::any_cast<int>(v) == 0; },
         {"first"}},
        {"predicate false on 1", 1, [](const std::any& v) { return std::any_cast<int>(v) == 0; }, {"first", "second"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        // A new dispatcher per case, since the recorders of earlier cases stay alive in the
        // fixture and would otherwise be called again.
        EventDispatcher local;
        local.AddListener(Ev::A, &Make("first", c.firstReturns), "Plain", 2);
        local.AddListener(Ev::A, &Make("second"), "Plain", 1);
        LogCapture log;
        local.Dispatch(Ev::A, {}, {}, c.result, nullptr);
        EXPECT_EQ(journal, c.calls);
        // The log entry is expected exactly when the walk was cut short, which here means that one
        // handler ran instead of two.
        EXPECT_EQ(log.Contains("事件被中断！！ obj = Recorder   method =Plain", Engine::LogLevel::Info), c.calls.size() == 1);
    }
}

TEST_F(Dispatcher, FilterSkipsOnlyItsListenerAndDuplicatesAreRegisteredOnce) {
    Recorder& a = Make("a");
    Recorder& b = Make("b");
    d.AddListener(Ev::A, &a, "Plain", 1);
    // Target, method and priority all match the entry above, so nothing is added and "a" is
    // journaled once.
    d.AddListener(Ev::A, &a, "Plain", 1);
    d.AddListener(Ev::A, &b, "Plain", 0);
    d.Dispatch(Ev::A);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    journal.clear();
    // A filter that returns true skips the listener it was asked about; the walk then continues
    // with b.
    d.Dispatch(Ev::A, {}, [&](const Listener& l) { return l.Target == &a; }, {}, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"b"}));

    d.AddListener(Ev::A, &a, "Plain", 7);
    journal.clear();
    d.Dispatch(Ev::A);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a", "b"})) << "another priority is another entry";
}

TEST_F(Dispatcher, ArgumentsAreAdaptedToTheParameterList) {
    struct Case {
        const char* method;
        std::vector<std::any> args;
        // Tells a null argument pointer from a vector that is present; when false, the dispatch
        // gets nullptr and args is not used.
        bool withArgs;
        std::string expected;
    };
    // With {7}, Three lacks two of its three values: the sender "S" fills the first parameter, 7
    // goes to a, and b stays empty. With three arguments the list is taken as it is, so "x"
    // replaces the sender. Two shows both other directions: {5} leaves b at 0, and the 7 in {5, 6,
    // 7} is dropped.
    const Case cases[] = {
        {"Array", {1, 2, 3}, true, "r:array3"},
        {"Array", {}, false, "r:array0"},
        {"Args", {1, 2}, true, "r:S/2"},
        {"Three", {std::any(std::string("x")), 4, std::string("y")}, true, "r:x,4,y"},  // exact count
        {"Three", {7}, true, "r:S,7,none"},
        {"Three", {}, false, "r:S,0,none"},
        {"Two", {5}, true, "r:5,0"},
        {"Two", {5, 6, 7}, true, "r:5,6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " with " + std::to_string(c.args.size()));
        journal.clear();
        EventDispatcher local;
        local.AddListener(Ev::B, &Make("r"), c.method, 0);
        local.Dispatch(Ev::B, std::string("S"), {}, {}, c.withArgs ? &c.args : nullptr);
        EXPECT_EQ(journal, std::vector<std::string>{c.expected});
    }
}

TEST_F(Dispatcher, WrongArgumentTypeIsAnErrorAndLeavesRegistrations) {
    d.AddListener(Ev::A, &Make("r"), "Two", 0);
    // The first value is a string where Two expects an int. The count is right, so the type alone
    // causes the error.
    std::vector<std::any> args{std::string("text"), 1};
    EXPECT_THROW(d.Dispatch(Ev::A, args), Engine::InvalidCastError);
    EXPECT_EQ(d.Registrations(Ev::A).size(), 1u);
}

TEST_F(Dispatcher, UnknownOrAmbiguousHandlerNamesAreRefused) {
    // The name is checked when the listener is added, not at the first dispatch, and the refused
    // call leaves no entry behind.
    EXPECT_THROW(d.AddListener(Ev::A, &Make("r"), "Missing", 0), Engine::ArgumentError);
    EXPECT_TRUE(d.Registrations(Ev::A).empty());
}

/// A listener that changes the registrations of the key it is called for.
struct Meddler {
    EventDispatcher* d = nullptr;
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    std::function<void()> action;
    void Handle() {
        journal->push_back(tag);
        // Runs after the tag is journaled, so a listener that removes itself still shows up in the
        // walk that removed it.
        if (action) action();
    }
};

// A removal takes effect at once for listeners not yet reached, while an addition is first seen by
// the next dispatch. Each case therefore lists the calls of two dispatches, the one in which the
// change happens and the one after it.
TEST_F(Dispatcher, HandlersMayChangeRegistrationsDuringTheWalk) {
    struct Case {
        const char* name;
        int actor;  // which of the five (priorities 4..0) acts
        std::function<void(EventDispatcher&, std::vector<std::unique_ptr<Meddler>>&)> action;
        std::vector<std::string> first;
        std::vector<std::string> second;
    };
    // Captures an index instead of a pointer, because the listeners are only created later, anew
    // for each case.
    auto removeOne = [](int who) {
        return [who](EventDispatcher& d, std::vector<std::unique_ptr<Meddler>>& m) {
            d.RemoveListenner(Ev::A, m[who].get(), &Meddler::Handle);
        };
    };
    const Case cases[] = {
        {"removes itself", 1, removeOne(1), {"m0", "m1", "m2", "m3", "m4"}, {"m0", "m2", "m3", "m4"}},
        {"removes one already called", 2, removeOne(0), {"m0", "m1", "m2", "m3", "m4"}, {"m1", "m2", "m3", "m4"}},
        {"removes one not yet called", 1, removeOne(3), {"m0", "m1", "m2", "m4"}, {"m0", "m1", "m2", "m4"}},
        {"removes all", 0,
         [](EventDispatcher& d, std::vector<std::unique_ptr<Meddler>>& m) {
             for (auto& x : m) d.RemoveListener(x.get());
         },
         {"m0"}, {}},
        {"drops the key", 2, [](EventDispatcher& d, auto&) { d.RemoveEvent(Ev::A); }, {"m0", "m1", "m2"}, {}},
        {"adds one on top", 0,
         [](EventDispatcher& d, std::vector<std::unique_ptr<Meddler>>& m) {
             // m4 is now registered twice, at 100 and at 0. The running walk has passed the top
             // and calls it once, the next one calls it first and last.
             d.AddListener(Ev::A, m[4].get(), &Meddler::Handle, 100);
         },
         {"m0", "m1", "m2", "m3", "m4"}, {"m4", "m0", "m1", "m2", "m3", "m4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventDispatcher local;
        std::vector<std::string> calls;
        std::vector<std::unique_ptr<Meddler>> m;
        for (int i = 0; i < 5; ++i) {
            m.push_back(std::make_unique<Meddler>(Meddler{&local, &calls, "m" + std::to_string(i), {}}));
            // Priorities run from 4 down to 0, so m0 is called first and the index equals the
            // place in the walk.
            local.AddListener(Ev::A, m.back().get(), &Meddler::Handle, 4 - i);
        }
        // Limits the change to the first dispatch; the second must only show its result, and
        // repeating "adds one on top" would act on a changed list.
        bool once = true;
        m[c.actor]->action = [&] {
            if (once) c.action(local, m);
            once = false;
        };
        local.Dispatch(Ev::A);
        EXPECT_EQ(calls, c.first);
        calls.clear();
        local.Dispatch(Ev::A);
        EXPECT_EQ(calls, c.second);
    }
}

TEST_F(Dispatcher, ANestedDispatchMayRemoveWhatTheOuterWalkHasYetToReach) {
    EventDispatcher local;
    std::vector<std::string> calls;
    std::vector<std::unique_ptr<Meddler>> m;
    for (int i = 0; i < 3; ++i) {
        m.push_back(std::make_unique<Meddler>(Meddler{&local, &calls, "m" + std::to_string(i), {}}));
        local.AddListener(Ev::A, m.back().get(), &Meddler::Handle, 3 - i);
    }
    int depth = 0;
    m[0]->action = [&] {
        // The inner dispatch calls m0 again, so without this guard the action would recurse
        // without end.
        if (depth++ > 0) return;
        local.RemoveListener(m[2].get());
        local.Dispatch(Ev::A);  // the inner walk ends before the outer one reaches m2
    };
    local.Dispatch(Ev::A);
    // Outer m0 removes m2 and starts the inner walk, which calls m0 and m1. The outer walk then
    // resumes with m1 and must pass over the removed m2.
    EXPECT_EQ(calls, (std::vector<std::string>{"m0", "m0", "m1", "m1"}));
}

struct Watcher : Engine::Behaviour {
    int calls = 0;
    void Handle() { ++calls; }
};

TEST_F(Dispatcher, DestroyedBehaviourListenersAreDroppedSilently) {
    Engine::RegisterCoreTypes();
    Engine::Runtime rt;
    Watcher& w = Engine::SceneObject::Create("W")->AddComponent<Watcher>();
    Watcher& other = Engine::SceneObject::Create("O")->AddComponent<Watcher>();
    d.AddListener(Ev::A, &w, &Watcher::Handle, 0);
    d.AddListener(Ev::A, &other, &Watcher::Handle, 1);
    d.Dispatch(Ev::A);
    EXPECT_EQ(w.calls, 1);
    Engine::SceneObject::Destroy(&w.Owner());
    // Capturing starts after the destruction, so the check below covers what the dispatch itself
    // logs when it drops the dead entry.
    LogCapture log;
    d.Dispatch(Ev::A);
    EXPECT_EQ(other.calls, 2);
    EXPECT_EQ(d.Registrations(Ev::A).size(), 1u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Dispatcher, StaticHandlersAndCallablesAreNeitherFilteredNorDropped) {
    int calls = 0;
    Engine::Delegate<void()> fn([&] { ++calls; });
    d.AddListener(Ev::A, fn, 0);
    d.AddListener(Ev::A, fn, 0);
    // This filter would skip any listener it is asked about, yet the callable runs, so callables
    // are not put to the filter. The count of 1 also shows that adding the same delegate twice
    // made one entry.
    d.Dispatch(Ev::A, {}, [](const Listener&) { return true; }, {}, nullptr);
    EXPECT_EQ(calls, 1);
    // Removal goes by target object, and this callable is not registered under one, so it stays
    // and runs again below.
    d.RemoveListener(&calls);
    d.Dispatch(Ev::A);
    EXPECT_EQ(calls, 2);
}

TEST_F(Dispatcher, AHandlerErrorEndsTheDispatchAndReachesTheCaller) {
    Recorder& r = Make("r");
    d.AddListener(Ev::A, &r, "Plain", 0);
    // Priority 1 puts the throwing callable ahead of r. The error ends the walk before r is
    // reached, and both entries remain registered.
    d.AddListener(Ev::A, Engine::Delegate<void()>([] { throw std::runtime_error("boom"); }), 1);
    EXPECT_THROW(d.Dispatch(Ev::A), std::runtime_error);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(d.Registrations(Ev::A).size(), 2u);
}

}  // namespace
}  // namespace EventDispatcherTests
