/*
 * Checks when a state machine carries out what it is asked to do, by having states and the change
 * event write to one shared journal. SetState only files a request once a state is current; Update
 * then runs the exit, the enter, the change event and the tick, in that order. Comparing whole
 * journals proves both the order of the calls and that no extra ones were made. The later tests
 * change the machine from inside its own hooks, where the order of its internal steps matters
 * most.
 */
#include "engine/core/Error.h"
#include "framework/state_machine/StateMachine.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Vesk::StateMachine;

namespace {

struct Journaled : State {
    Journaled(std::string name, std::vector<std::string>& j) : State(std::move(name)), journal(j) {}
    void OnEnter() override { journal.push_back(Name() + ".enter"); }
    void OnTick(float) override { journal.push_back(Name() + ".tick"); }
    void OnExit() override { journal.push_back(Name() + ".exit"); }
    void Dispose() override { journal.push_back(Name() + ".dispose"); }
    std::vector<std::string>& journal;
};

using Journal = std::vector<std::string>;

class Machine : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* n : {"A", "B", "C"}) m.AddState(std::make_unique<Journaled>(n, j));
        // Puts the event in the same journal as the hooks, so its place after the enter and before
        // the tick can be checked.
        m.onStateChange += [this](State& s) { j.push_back("changed " + s.Name()); };
    }
    // Declared before m and so destroyed after it: the states in m hold a reference to this
    // journal.
    Journal j;
    StateMachine m;
};

TEST_F(Machine, RequestsTakeEffectAtTheNextUpdate) {
    struct Case {
        const char* name;
        std::vector<std::string> steps;  // "set X", "update", "pause", "resume"
        Journal journal;
        const char* current;
    };
    // In "switch", A becomes current at once because nothing was, while B only waits. The first
    // update exits A, enters B, reports the change and ticks B; the second finds no request and
    // just ticks.
    const Case cases[] = {
        {"unknown name", {"set Z", "update"}, {}, nullptr},
        {"first state is current at once, unentered", {"set A", "update"}, {"A.tick"}, "A"},
        {"switch", {"set A", "set B", "update", "update"},
         {"A.exit", "B.enter", "changed B", "B.tick", "B.tick"}, "B"},
        {"the later request wins", {"set A", "set B", "set C", "update"}, {"A.exit", "C.enter", "changed C", "C.tick"}, "C"},
        {"requesting the current state keeps the pending one", {"set A", "set B", "set A", "update"},
         {"A.exit", "B.enter", "changed B", "B.tick"}, "B"},
        {"paused", {"set A", "set B", "pause", "update", "resume", "update"},
         {"A.exit", "B.enter", "changed B", "B.tick"}, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Dispose drops the states and the subscriber, so both are put back for each case. The
        // journal is cleared after it, because disposing writes entries too.
        m.Dispose();
        j.clear();
        for (const char* n : {"A", "B", "C"}) m.AddState(std::make_unique<Journaled>(n, j));
        m.onStateChange += [this](State& s) { j.push_back("changed " + s.Name()); };
        m.isPause = false;
        for (const std::string& step : c.steps) {
            if (step.rfind("set ", 0) == 0) m.SetState(step.substr(4));
            else if (step == "update") m.Update(0.1f);
            else m.isPause = step == "pause";
        }
        EXPECT_EQ(j, c.journal);
        // Having no current state is compared as an empty name on both sides.
        EXPECT_EQ(m.Current() ? m.Current()->Name() : std::string(), c.current ? c.current : "");
    }
}

TEST_F(Machine, ASwitchClearsThePendingRequest) {
    m.SetState("A");
    m.SetState("B");
    TestSupport::LogCapture log;
    m.Update(0);
    EXPECT_TRUE(log.Contains("change state B", Engine::LogLevel::Info));
    EXPECT_EQ(m.Pending(), nullptr);
    j.clear();
    m.Update(0);
    EXPECT_EQ(j, Journal{"B.tick"}) << "no second switch";
}

TEST_F(Machine, DisposeEmptiesTheMachineAndDropsWhatWasPending) {
    m.SetState("A");
    m.SetState("C");
    m.Dispose();
    EXPECT_EQ(j, (Journal{"A.dispose", "B.dispose", "C.dispose"}));
    EXPECT_EQ(m.Current(), nullptr);
    EXPECT_EQ(m.Pending(), nullptr);
    j.clear();
    // Adding A again works only because Dispose let go of the name; a duplicate would throw.
    auto& a = m.AddState(std::make_unique<Journaled>("A", j));
    EXPECT_EQ(a.Machine(), &m);
    m.SetState("A");
    m.Update(0);
    EXPECT_EQ(j, Journal{"A.tick"}) << "refilled, and no subscriber survived";
}

/// A state whose Dispose adds a state and disposes the machine again.
struct Spawning : Journaled {
    using Journaled::Journaled;
    // Calls back into the machine in the middle of its Dispose. Only A does so, which keeps the
    // nested call from going round without end.
    void Dispose() override {
        Journaled::Dispose();
        if (Name() != "A") return;
        Machine()->AddState(std::make_unique<Journaled>("Z", journal));
        Machine()->SetState("Z");
        Machine()->Dispose();
    }
};

TEST(MachineDispose, AStateMayChangeTheMachineWhileItIsDisposed) {
    Journal j;
    StateMachine m;
    m.AddState(std::make_unique<Spawning>("A", j));
    m.AddState(std::make_unique<Journaled>("B", j));
    m.SetState("A");
    m.Dispose();
    // The nested Dispose reaches Z while the outer one still has B to do, hence Z before B. A is
    // not disposed a second time, although its own hook asked for another pass.
    EXPECT_EQ(j, (Journal{"A.dispose", "Z.dispose", "B.dispose"})) << "every state, the one added too, once";
    EXPECT_EQ(m.Current(), nullptr);
}

TEST_F(Machine, RequestsMadeByTheHooksWaitForTheNextUpdate) {
    struct Hop : Journaled {
        using Journaled::Journaled;
        std::string to;
        void OnEnter() override {
            Journaled::OnEnter();
            // At this moment the switch to B is still under way. The machine must have cleared its
            // pending state before calling OnEnter, or this request would be wiped with the old
            // one.
            Machine()->SetState(to);
        }
    };
    // A machine of its own, since the fixture's already has plain states under these names.
    StateMachine local;
    local.AddState(std::make_unique<Journaled>("A", j));
    local.AddState(std::make_unique<Hop>("B", j)).to = "C";
    local.AddState(std::make_unique<Journaled>("C", j));
    local.SetState("A");
    local.SetState("B");
    j.clear();
    local.Update(0);
    // B is ticked in the update that entered it, although C has been requested by then.
    EXPECT_EQ(j, (Journal{"A.exit", "B.enter", "B.tick"}));
    j.clear();
    local.Update(0);
    EXPECT_EQ(j, (Journal{"B.exit", "C.enter", "C.tick"}));
}

TEST_F(Machine, DuplicateNamesAreRefused) {
    EXPECT_THROW(m.AddState(std::make_unique<Journaled>("A", j)), Engine::ArgumentError);
}

}  // namespace
