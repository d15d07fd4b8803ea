/*
 * Checks the message bus: who is called for a name, in which order, and what happens when
 * listeners change the list or throw during a broadcast. Two recorders append their names to one
 * vector in the fixture, so a test registers them, broadcasts, and compares that vector with the
 * expected sequence. The bus is a singleton that the tests share, and cases that loop over several
 * set-ups reset it at the start of each pass.
 */
#include "game/core/MsgDispather.h"
#include "game/core/MsgName.h"
#include "tests/game/core/FreshSingletons.h"
#include "tests/support/LogCapture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Listener = MsgDispather::Listener;

/// A listener object whose handlers are registered by object and method, as the game does.
struct Recorder {
    // Points to the fixture's vector, so calls to both recorders end up in one list and their
    // order can be seen.
    std::vector<std::string>* calls;
    std::string name;
    void OnMsg(const std::any&) { calls->push_back(name); }
    // A second handler on the same object, used to show that removal compares the method as well
    // as the object.
    void OnOther(const std::any&) { calls->push_back(name + ".other"); }
};

class MsgDispatherTest : public FreshSingletons {
protected:
    MsgDispather& Bus() { return MsgDispather::Instance(); }
    std::vector<std::string> m_Calls;
    Recorder m_A{&m_Calls, "a"};
    Recorder m_B{&m_Calls, "b"};
};

// Compares each constant with its own identifier, so a typing or copying mistake in a text is
// noticed here and not as a message that nobody receives.
TEST(MsgNameTest, EveryTextEqualsItsName) {
    const struct {
        std::string_view value;
        std::string_view name;
    } names[] = {
        {MsgName::CutObstacle, "CutObstacle"},     {MsgName::MouseDown, "MouseDown"},
        {MsgName::MouseUp, "MouseUp"},             {MsgName::MouseDrag, "MouseDrag"},
        {MsgName::GameStart, "GameStart"},         {MsgName::GameOver, "GameOver"},
        {MsgName::GameComplete, "GameComplete"},   {MsgName::GameExit, "GameExit"},
        {MsgName::SetSplitCntTip, "SetSplitCntTip"}, {MsgName::ClearSplitCntTip, "ClearSplitCntTip"},
        {MsgName::SetArrowCntPos, "SetArrowCntPos"}, {MsgName::UpdateArrowCnt, "UpdateArrowCnt"},
        {MsgName::ResetArrowCnt, "ResetArrowCnt"},
    };
    for (const auto& n : names) EXPECT_EQ(n.value, n.name);
}

TEST_F(MsgDispatherTest, RegistrationsAndRemovalsTable) {
    // Each step: register (+) or unregister (-) a listener under "M", then what a broadcast calls.
    enum Op { Add, Remove };
    // The steps build on each other: each row works on the list the rows before it left behind, so
    // inserting or moving one changes the expectations after it.
    struct Step {
        Op op;
        Recorder* who;
        void (Recorder::*method)(const std::any&);
        std::vector<std::string> afterBroadcast;
    };
    auto m = &Recorder::OnMsg;
    auto o = &Recorder::OnOther;
    // In the fifth row the list is a, b, a; removing a takes out the first one and leaves b, a, so
    // the later registration keeps its place at the end.
    const std::vector<Step> steps = {
        {Add, &m_A, m, {"a"}},
        {Add, &m_B, m, {"a", "b"}},                    // registration order
        {Add, &m_A, m, {"a", "b", "a"}},               // no duplicate check
        {Remove, &m_A, o, {"a", "b", "a"}},            // other method of the same object: not equal
        {Remove, &m_A, m, {"b", "a"}},                 // first equal entry only
        {Add, &m_A, o, {"b", "a", "a.other"}},
        {Remove, &m_A, m, {"b", "a.other"}},
        {Remove, &m_A, m, {"b", "a.other"}},           // nothing equal left: silent
        {Remove, &m_B, m, {"a.other"}},
        {Remove, &m_A, o, {}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const Step& s = steps[i];
        // A delegate built afresh each time: removal goes by object and method.
        if (s.op == Add) Bus().RegistMsg("M", Listener(s.who, s.method));
        else Bus().UnRegistMsg("M", Listener(s.who, s.method));
        // Cleared before each broadcast, so the vector holds the calls of this step alone.
        m_Calls.clear();
        Bus().Dispatcher("M", {});
        EXPECT_EQ(m_Calls, s.afterBroadcast);
    }
    EXPECT_TRUE(Bus().HasList("M"));  // an emptied list stays
    EXPECT_EQ(Bus().ListenerCount("M"), 0u);
}

TEST_F(MsgDispatherTest, NamesAreSeparateAndCompareByExactText) {
    Bus().RegistMsg(MsgName::GameStart, Listener(&m_A, &Recorder::OnMsg));
    Bus().RegistMsg(MsgName::GameOver, Listener(&m_B, &Recorder::OnMsg));
    // Different case, a trailing space, an empty name and an unknown one: none of them reaches a
    // listener, and none is an error.
    for (std::string_view other : {"gamestart", "GameStart ", "", "Never"}) Bus().Dispatcher(other, {});
    EXPECT_TRUE(m_Calls.empty());
    EXPECT_FALSE(Bus().HasList("Never"));  // broadcasting creates no list
    // Removing under an unknown name is silent and, like broadcasting, creates no list.
    Bus().UnRegistMsg("Never", Listener(&m_A, &Recorder::OnMsg));
    EXPECT_FALSE(Bus().HasList("Never"));
    // The name is put together at run time in other storage than the constant, so it can match
    // only by its characters.
    Bus().Dispatcher(std::string("Game") + "Over", {});
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"b"}));
}

TEST_F(MsgDispatherTest, PayloadReachesEveryListenerUnchanged) {
    std::vector<std::any> seen;
    // Copies the payload, because the reference is only known to be valid during the call.
    auto keep = [&](const std::any& p) { seen.push_back(p); };
    Bus().RegistMsg(MsgName::UpdateArrowCnt, keep);
    // The same lambda registered twice counts as two listeners, so two broadcasts give four
    // entries: two empty ones, then two holding 5.
    Bus().RegistMsg(MsgName::UpdateArrowCnt, keep);
    Bus().Dispatcher(MsgName::UpdateArrowCnt, {});
    Bus().Dispatcher(MsgName::UpdateArrowCnt, std::int32_t{5});
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_FALSE(seen[0].has_value());
    EXPECT_FALSE(seen[1].has_value());
    // any_cast needs the exact stored type, which is why the broadcast spells out std::int32_t.
    EXPECT_EQ(std::any_cast<std::int32_t>(seen[2]), 5);
    EXPECT_EQ(std::any_cast<std::int32_t>(seen[3]), 5);
}

TEST_F(MsgDispatherTest, ResetDropsEveryName) {
    Bus().RegistMsg("M", Listener(&m_A, &Recorder::OnMsg));
    Bus().RegistMsg("N", Listener(&m_B, &Recorder::OnMsg));
    Bus().Init();
    Bus().Reset();
    EXPECT_FALSE(Bus().HasList("M"));
    EXPECT_FALSE(Bus().HasList("N"));
    // Broadcasting after a reset is no error; it just finds nobody.
    Bus().Dispatcher("M", {});
    Bus().Dispatcher("N", {});
    EXPECT_TRUE(m_Calls.empty());
    Bus().RegistMsg("M", Listener(&m_A, &Recorder::OnMsg));  // usable again
    Bus().Dispatcher("M", {});
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"a"}));
}

TEST_F(MsgDispatherTest, EmptyListenerIsRefusedWithALogLine) {
    TestSupport::LogCapture log;
    Bus().RegistMsg("M", Listener());
    // The refusal comes before a list is made, so the name stays unknown to the bus.
    EXPECT_FALSE(Bus().HasList("M"));
    EXPECT_TRUE(log.Contains("empty listener for M", Engine::LogLevel::Error));
}

// The broadcast does not go on over a list that changed under it: once the changing listener
// returns, Dispatcher throws and the listeners after it are not called.
TEST_F(MsgDispatherTest, ChangingTheSameNameDuringItsBroadcastEndsItWithAnError) {
    struct Case {
        const char* name;
        std::function<void()> change;
        std::size_t countAfter;
    };
    // Each case starts with three listeners: a, the changer and b. Adding one gives 4, removing b
    // or a gives 2, and a reset gives 0.
    const std::vector<Case> cases = {
        {"register", [&] { Bus().RegistMsg("M", Listener(&m_B, &Recorder::OnOther)); }, 4},
        {"unregister another", [&] { Bus().UnRegistMsg("M", Listener(&m_B, &Recorder::OnMsg)); }, 2},
        {"unregister itself", [&] { Bus().UnRegistMsg("M", Listener(&m_A, &Recorder::OnMsg)); }, 2},
        {"reset", [&] { Bus().Reset(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The change made by the previous case is still in the list, so each case starts from an
        // empty bus.
        Bus().Reset();
        m_Calls.clear();
        Bus().RegistMsg("M", Listener(&m_A, &Recorder::OnMsg));
        Bus().RegistMsg("M", [&](const std::any&) {
            m_Calls.push_back("changer");
            c.change();
        });
        Bus().RegistMsg("M", Listener(&m_B, &Recorder::OnMsg));
        // The error is thrown to the caller of Dispatcher, not to the listener that made the
        // change.
        EXPECT_THROW(Bus().Dispatcher("M", {}), Engine::InvalidOperationError);
        EXPECT_EQ(m_Calls, (std::vector<std::string>{"a", "changer"}));  // b never called
        EXPECT_EQ(Bus().ListenerCount("M"), c.countAfter);               // the change itself stands
    }
}

// Only a real change to the list being broadcast ends the broadcast. Work on another name, a
// removal that finds nothing equal, and a nested broadcast leave that list as it was.
TEST_F(MsgDispatherTest, OtherChangesDuringABroadcastAreFine) {
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"register another name", [&] { Bus().RegistMsg("N", Listener(&m_B, &Recorder::OnMsg)); }},
        {"unregister what is not there", [&] { Bus().UnRegistMsg("M", Listener(&m_B, &Recorder::OnOther)); }},
        {"nested broadcast of the same name", [&] {
             // Keeps the nesting to one level. The outer call sees 0 and broadcasts again; the
             // inner call sees 1 and does not; both count down, so the value is 0 again
             // afterwards.
             static int depth = 0;
             if (depth++ == 0) Bus().Dispatcher("M", {});
             --depth;
         }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        Bus().Reset();
        m_Calls.clear();
        Bus().RegistMsg("M", [&](const std::any&) { change(); });
        Bus().RegistMsg("M", Listener(&m_B, &Recorder::OnMsg));
        EXPECT_NO_THROW(Bus().Dispatcher("M", {}));
        // Only the last call is compared, because the nested case calls b twice, once in each
        // broadcast.
        EXPECT_EQ(m_Calls.back(), "b");
    }
}

TEST_F(MsgDispatherTest, ListenerErrorStopsTheBroadcastAndReachesTheBroadcaster) {
    Bus().RegistMsg("M", Listener(&m_A, &Recorder::OnMsg));
    // Placed between a and b, so the record shows who was called before the error and who was not.
    Bus().RegistMsg("M", +[](const std::any&) { throw std::runtime_error("listener failed"); });
    Bus().RegistMsg("M", Listener(&m_B, &Recorder::OnMsg));
    try {
        Bus().Dispatcher("M", {});
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "listener failed");
    }
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"a"}));
    // The error changes nothing in the registrations, including that of the listener that threw.
    EXPECT_EQ(Bus().ListenerCount("M"), 3u);
}

}  // namespace
