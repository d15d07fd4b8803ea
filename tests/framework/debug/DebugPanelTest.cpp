// The debug panel exists in development builds only.
#ifdef TUMBLEPOT_DEBUG_PANEL

#include "framework/debug/DebugCanvas.h"
#include "framework/debug/DebugCommandTable.h"
#include "framework/debug/DebugOverlay.h"
#include "framework/debug/DebugPanel.h"
#include "framework/debug/DebugTypes.h"
#include "framework/debug/IDebugCommander.h"

#include "engine/animation/Tweens.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/support/FrameStep.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>

namespace {

using Engine::SceneObject;
using Vesk::DebugPanel;

// A component that is also the commander the panel talks to. Each command writes its name and its
// converted arguments as one string into Calls, so a test can compare a whole call, including how
// the texts were converted.
struct Commander : Engine::Behaviour, Vesk::IDebugCommander {
    std::vector<std::string> Calls;
    int Shows = 0, Hides = 0;
    // The names GetCommands returns. NotThere has no entry in Operations and so must get no row,
    // while Throws is in the table but not listed here, which leaves three rows by default. A test
    // may replace the list, but the panel reads it only on opening.
    std::vector<std::string> Listed{"Give", "Reset", "Mixed", "NotThere"};

    void Give(std::int32_t count, std::string item) { Calls.push_back("Give " + std::to_string(count) + " " + item); }
    void Reset() { Calls.push_back("Reset"); }
    void Mixed(float f, double d, bool b, std::int64_t big) {
        Calls.push_back("Mixed " + std::to_string(f) + " " + std::to_string(d) + " " + (b ? "true" : "false") + " " +
                        std::to_string(big));
    }
    void Throws() { throw Engine::InvalidOperationError("the command broke"); }

    std::vector<std::string> GetCommands() override { return Listed; }
    void OnShow() override { ++Shows; }
    void OnHide() override { ++Hides; }
    // The table holds member pointers rather than bound objects, so a single static one, built on
    // the first call, can serve each Commander.
    const Vesk::DebugCommandTable& Operations() const override {
        static const Vesk::DebugCommandTable table = [] {
            Vesk::DebugCommandTable t;
            // The braced pair gives a parameter its own name and the one shown in its row, and the
            // last argument is the alias on the command's row. Reset and Mixed have no alias and
            // are listed under their own names.
            t.Add("Give", &Commander::Give, {"count", {"item", "物品"}}, "Give items");
            t.Add("Reset", &Commander::Reset);
            t.Add("Mixed", &Commander::Mixed, {"f", "d", "b", "big"});
            t.Add("Throws", &Commander::Throws);
            return t;
        }();
        return table;
    }
};

class DebugPanels : public ::testing::Test {
protected:
    // The debug types are registered before any panel is built. The tween and event system calls
    // are made for their effect on rt, so their results are dropped. The Commander has to be on
    // root before Build, because the panel takes its commander from there.
    void SetUp() override {
        Vesk::RegisterDebugTypes();
        Engine::Tweens::Of(rt);
        Engine::EventSystem::Get(rt);
        root = SceneObject::Create("Root");
        commander = &root->AddComponent<Commander>();
    }
    DebugPanel& Build() { return Vesk::DebugOverlay::BuildPanel(*root, {0, 0, 680, 860}); }
    // This and the helpers below look children up by name and dereference the result at once, so
    // the names must stay in step with those the overlay gives its objects.
    static Engine::Transform& Grid(DebugPanel& p) { return *p.Owner().GetTransform().Find("grid"); }
    static Engine::Transform& ParGrid(DebugPanel& p) { return *p.Owner().GetTransform().Find("par_grid"); }
    static Engine::Text& RowText(Engine::Transform& row, const std::string& name) {
        return *row.Find(name)->Owner().GetComponent<Engine::Text>();
    }
    // Rows are numbered like the command's parameters: for Give, row 0 is count and row 1 is item.
    static void Type(DebugPanel& p, int row, const std::string& text) {
        ParGrid(p).GetChild(row).Find("input")->Owner().GetComponent<Engine::InputField>()->SetText(text);
    }
    static const std::string& Shown(DebugPanel& p) {
        return p.Owner().GetTransform().Find("text")->Owner().GetComponent<Engine::Text>()->GetText();
    }
    // Runs the button's listeners directly, with no pointer event or hit test in between, so it
    // works without a tick.
    static void Click(DebugPanel& p) {
        p.Owner().GetTransform().Find("invoke_btn")->Owner().GetComponent<Engine::Button>()->OnClick().Invoke();
    }

    // The members are built before SetUp runs, so the log is already capturing when a test builds
    // its panel.
    Engine::Runtime rt;
    SceneObject* root = nullptr;
    Commander* commander = nullptr;
    TestSupport::LogCapture log;
};

TEST_F(DebugPanels, ListsTheCommandsUnderTheirAliasesAndShowsTheChosenOnesParameters) {
    DebugPanel& panel = Build();
    ASSERT_EQ(panel.Commander(), commander);
    ASSERT_EQ(panel.Commands().size(), 3u) << "a name the class does not offer is left out";
    EXPECT_TRUE(log.Contains("NotThere", Engine::LogLevel::Warning));
    Engine::Transform& grid = Grid(panel);
    const char* names[] = {"Give items", "Reset", "Mixed"};
    // The rows keep the order of the commander's list, with the unknown name dropped rather than
    // leaving a gap.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(grid.GetChild(i).Owner().GetComponentInChildren<Engine::Text>()->GetText(), names[i]);
    EXPECT_EQ(commander->Shows, 1);
    // The first command is chosen as soon as the panel opens, without a click, and its toggle and
    // parameter rows must agree with that choice.
    ASSERT_NE(panel.CurentMethod(), nullptr);
    EXPECT_EQ(panel.CurentMethod()->Name, "Give");
    EXPECT_TRUE(grid.GetChild(0).Owner().GetComponent<Engine::Toggle>()->IsOn());
    Engine::Transform& pars = ParGrid(panel);
    EXPECT_EQ(RowText(pars.GetChild(0), "arg_name").GetText(), "count");
    EXPECT_EQ(RowText(pars.GetChild(0), "arg_type").GetText(), "Int32");
    EXPECT_EQ(RowText(pars.GetChild(1), "arg_name").GetText(), "物品");
    EXPECT_EQ(RowText(pars.GetChild(1), "arg_type").GetText(), "String");

    grid.GetChild(2).Owner().GetComponent<Engine::Toggle>()->SetIsOn(true);  // a click on the row
    EXPECT_EQ(panel.CurentMethod()->Name, "Mixed");
    // The type names shown for float, double, bool and std::int64_t, in the order of Mixed's
    // parameters.
    const char* types[] = {"Single", "Double", "Boolean", "Int64"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(pars.GetChild(i).Owner().ActiveSelf());
        EXPECT_EQ(RowText(pars.GetChild(i), "arg_type").GetText(), types[i]);
    }
    // Reset takes nothing, so the rows that Mixed filled have to be switched off again instead of
    // keeping their old contents.
    grid.GetChild(1).Owner().GetComponent<Engine::Toggle>()->SetIsOn(true);
    EXPECT_FALSE(pars.GetChild(0).Owner().ActiveSelf()) << "no parameters: every row hidden";
}

TEST_F(DebugPanels, ConvertsTheTypedTextsAndReportsTheOutcome) {
    // The decimal point is '.' whatever the process's locale says.
    const std::string oldLocale = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    DebugPanel& panel = Build();
    // A case picks the command by its row (0 Give, 1 Reset, 2 Mixed) and fills its inputs from the
    // top. An empty call means that the command must not run at all.
    struct Case {
        int command;
        std::vector<std::string> inputs;
        std::string_view shown;
        std::string call;
    };
    // Numbers may have spaces around them, so " -7 " gives -7, while an empty text is a valid
    // String and leaves "Give -7 " with its trailing space. 2147483648 is one more than the
    // largest Int32, 1e40 lies beyond the largest float of about 3.4e38, and 9000000000 fits only
    // because big has 64 bits. Booleans ignore case but accept no other words.
    const Case cases[] = {
        {0, {"12", "abc"}, DebugPanel::Succeeded, "Give 12 abc"},
        {0, {" -7 ", ""}, DebugPanel::Succeeded, "Give -7 "},
        {0, {"x", "abc"}, DebugPanel::Failed, ""},
        {0, {"2147483648", "abc"}, DebugPanel::Failed, ""},  // past Int32
        {0, {"1.5", "abc"}, DebugPanel::Failed, ""},
        {1, {}, DebugPanel::Succeeded, "Reset"},
        {2, {"0.5", "2.25e1", "TRUE", "9000000000"}, DebugPanel::Succeeded, "Mixed 0.500000 22.500000 true 9000000000"},
        {2, {"0,5", "1", "true", "1"}, DebugPanel::Failed, ""},  // a comma is no decimal point
        {2, {"1", "1", "yes", "1"}, DebugPanel::Failed, ""},
        {2, {"1e40", "1", "false", "1"}, DebugPanel::Failed, ""},  // past Single
    };
    for (const Case& c : cases) {
        Grid(panel).GetChild(c.command).Owner().GetComponent<Engine::Toggle>()->SetIsOn(true);
        // Every case fills all the inputs of its command, so no text typed for an earlier case can
        // slip into this one.
        for (std::size_t i = 0; i < c.inputs.size(); ++i) Type(panel, static_cast<int>(i), c.inputs[i]);
        // Calls and log are emptied just before the click, so the checks below see this case
        // alone.
        commander->Calls.clear();
        log.Clear();
        Click(panel);
        EXPECT_EQ(Shown(panel), c.shown) << c.call;
        // Comparing the whole list catches a command that ran twice as well as one that ran
        // despite a bad argument.
        EXPECT_EQ(commander->Calls, c.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.call});
        if (c.shown == DebugPanel::Failed) {
            EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << log.Joined();
        }
    }
    // The locale belongs to the whole process and would leak into later tests. The checks above
    // are EXPECTs, which do not leave the function, so a failed case still gets here.
    std::setlocale(LC_NUMERIC, oldLocale.c_str());
}

TEST_F(DebugPanels, ACommandThatThrowsIsAFailure) {
    // The list is replaced before Build because opening reads it. Throws becomes the only row and
    // is therefore already chosen when the button is clicked.
    commander->Listed = {"Throws"};
    DebugPanel& panel = Build();
    Click(panel);
    EXPECT_EQ(Shown(panel), DebugPanel::Failed);
    // The exception stops at the panel: Click returns normally, and the message survives only in
    // the error log.
    EXPECT_TRUE(log.Contains("the command broke", Engine::LogLevel::Error));
}

TEST_F(DebugPanels, ReopeningRebuildsTheRowsWithoutDoubleListeners) {
    DebugPanel& panel = Build();
    for (int i = 0; i < 3; ++i) {
        panel.Owner().SetActive(false);
        panel.Owner().SetActive(true);
    }
    // Build opens the panel once and the loop three times more, which makes four shows against
    // three hides.
    EXPECT_EQ(commander->Shows, 4);
    EXPECT_EQ(commander->Hides, 3);
    Engine::Transform& grid = Grid(panel);
    int rows = 0;
    for (int i = 0; i < grid.ChildCount(); ++i) rows += grid.GetChild(i).Owner().ActiveSelf();
    EXPECT_EQ(rows, 3);
    // Together with the count of active rows this shows that old rows do not stay behind hidden;
    // otherwise each opening would make the grid longer.
    EXPECT_EQ(grid.ChildCount(), 3);
    // A listener added again at each opening would make this 4 and run the selection several times
    // per click.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(grid.GetChild(i).Owner().GetComponent<Engine::Toggle>()->OnValueChanged().Count(), 1u);
    Click(panel);  // one click, one call, however often the panel opened
    // Only the second click is counted. Give needs a number for count, so one is typed first, and
    // the calls of the first click are cleared.
    Type(panel, 0, "1");
    commander->Calls.clear();
    Click(panel);
    EXPECT_EQ(commander->Calls.size(), 1u);
}

TEST_F(DebugPanels, TheMessagePunchesOnRealTimeAndNeverPilesUp) {
    DebugPanel& panel = Build();
    commander->Listed = {"Reset"};
    // The panel was built with the old list, so it is closed and opened again to pick up the
    // single Reset row.
    panel.Owner().SetActive(false);
    panel.Owner().SetActive(true);
    rt.GetTime().SetTimeScale(0);  // a paused game still shows the punch
    Engine::Transform& label = *panel.Owner().GetTransform().Find("text");
    // Each click comes one frame after the last, while the previous punch is still running. One
    // active tween afterwards means that a new punch replaces the old one.
    for (int i = 0; i < 20; ++i) {
        Click(panel);
        rt.Tick(TestSupport::Frame);
    }
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 1);
    EXPECT_NE(label.LocalScale(), Engine::Vec3::One());
    // Forty frames, about two thirds of a second, let the last punch run out. The scale must then
    // be One again: a punch that took the half-punched scale as its rest would leave the label
    // deformed.
    for (int i = 0; i < 40; ++i) rt.Tick(TestSupport::Frame);
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 0);
    EXPECT_EQ(label.LocalScale(), Engine::Vec3::One());
}

TEST_F(DebugPanels, HoldingTheCornerForOverTwoSecondsOpensThePanel) {
    // The callback puts a Commander on the object it is given, which is how the panel made here
    // gets its three commands.
    Vesk::DebugCanvas& canvas =
        Vesk::DebugOverlay::Create([](SceneObject& o) { o.AddComponent<Commander>(); }, "NoSuchScene");
    SceneObject& panel = canvas.Owner().GetTransform().Find("DebugPanel")->Owner();
    EXPECT_FALSE(panel.ActiveSelf());
    auto& events = Engine::EventSystem::Get(rt);
    // Presses, lets the given number of frames pass and releases. The extra tick gives the canvas
    // a frame without the press, so that two holds in a row are not taken for one.
    auto hold = [&](Engine::Vec2 at, int frames) {
        events.PointerDown(at, 0);
        for (int i = 0; i < frames; ++i) rt.Tick(TestSupport::Frame);
        events.PointerUp(at, 0);
        rt.Tick(TestSupport::Frame);
    };
    rt.Tick(TestSupport::Frame);
    EXPECT_TRUE(log.Contains("NoSuchScene")) << "the start scene is loaded, and a missing one is said";
    hold({700, 1300}, 90);  // 1.5 s, released, then 1.5 s again: the timer starts over
    hold({700, 1300}, 90);
    // 200 frames are about 3.3 s, well over the limit, so in these two holds only the position can
    // keep the panel shut. Between x = 610 and x = 700 at the same height lies the corner's edge.
    hold({360, 660}, 200);  // long, but not in the corner
    hold({610, 1300}, 200);  // just outside it
    EXPECT_FALSE(panel.ActiveSelf());
    hold({700, 1300}, 126);  // 2.1 s
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(panel.GetComponent<DebugPanel>()->Commands().size(), 3u);
}

}  // namespace

#endif
