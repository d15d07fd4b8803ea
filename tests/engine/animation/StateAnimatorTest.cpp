/*
 * Drives state animators through a controller and verifies which state is current, how far it has
 * played, and what is logged or thrown when the data or a call is wrong. A controller comes from a
 * resource, from a template, or from JSON text given to Parse; SetController hands it to a
 * StateAnimator, which keeps its own parameters and current state for each layer. Setting a
 * parameter or trigger changes no state until the next tick, whereas Play switches at once. Broken
 * resources are reported through the log, while Parse throws an error naming the source and the
 * place.
 */
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/StateAnimator.h"
#include "engine/core/Error.h"
#include "engine/core/Instantiate.h"
#include "engine/core/JsonError.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Engine;

namespace {

// A tenth of a second is not exact in a float, so times summed over several frames are compared
// with a tolerance.
constexpr float AnimatorFrame = 0.1f;

// Gives each test its own Runtime and log capture, with types registered and the resource root
// pointing at the fixtures beside this source file.
class Animators : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAnimationTypes();
        Resources::SetRoot(std::filesystem::path(__FILE__).parent_path() / "fixtures");
    }

    StateAnimator& MakeLabel() {
        auto& a = SceneObject::Create("Label")->AddComponent<StateAnimator>();
        a.SetController(AnimatorController::Load("Animation/Label"));
        // EXPECT is used because gtest's ASSERT macros need a function returning void. The
        // captured log is printed to show why a load failed.
        EXPECT_NE(a.Controller(), nullptr) << log.Joined();
        return a;
    }

    Runtime rt;
    TestSupport::LogCapture log;
};

}  // namespace

TEST_F(Animators, TriggersAndExitTimesChangeStates) {
    StateAnimator& a = MakeLabel();
    // The default state is in place as soon as the controller is set, before any tick.
    EXPECT_TRUE(a.CurrentState().IsName("Idle"));
    rt.RunFrames(5, AnimatorFrame);
    EXPECT_NEAR(a.CurrentState().NormalizedTime, 0.5f, 1e-5f);

    // The trigger is only stored here; the next tick takes the transition. That tick enters the
    // new state at time 0 and does not advance it as well.
    a.SetTrigger("Split");
    rt.Tick(AnimatorFrame);
    EXPECT_TRUE(a.CurrentState().IsName("fenlie"));
    EXPECT_EQ(a.CurrentState().NormalizedTime, 0.0f);
    // The state gains 0.2 a frame, so four frames give 0.8, still short of its exit time. The
    // fifth brings it to 1.0 and sends it back.
    rt.RunFrames(4, AnimatorFrame);
    EXPECT_TRUE(a.CurrentState().IsName("fenlie"));
    EXPECT_NEAR(a.CurrentState().NormalizedTime, 0.8f, 1e-5f);
    rt.Tick(AnimatorFrame);  // the exit time is reached
    EXPECT_TRUE(a.CurrentState().IsName("Idle"));
    // A trigger that stayed set would start the split again on this tick.
    rt.Tick(AnimatorFrame);
    EXPECT_TRUE(a.CurrentState().IsName("Idle")) << "the trigger was used up";
}

TEST_F(Animators, ConditionsOnParametersAndAnyStateTransitions) {
    StateAnimator& a = MakeLabel();
    // The way into Glow needs both conditions, Hot being true and Heat above 0.8. Heat still has
    // its default of 0.5, so one alone must not switch.
    a.SetBool("Hot", true);
    rt.Tick(AnimatorFrame);
    EXPECT_TRUE(a.CurrentState().IsName("Idle")) << "Heat 0.5 is not above 0.8";
    a.SetFloat("Heat", 0.9f);
    rt.Tick(AnimatorFrame);
    EXPECT_TRUE(a.CurrentState().IsName("Glow"));
    // The state's own "scale" of 1.25 wins over the 1.0 passed in, while for "alpha" the 0.5
    // passed in comes back.
    EXPECT_EQ(a.StateValue("scale", 1.0f), 1.25f);
    EXPECT_EQ(a.StateValue("alpha", 0.5f), 0.5f);
    // Hot and Heat still satisfy the any-state transition in these frames. Entering Glow again
    // would set its time back to 0; instead it reaches 3 * 0.1 * 2 / 2 = 0.3.
    rt.RunFrames(3, AnimatorFrame);
    EXPECT_TRUE(a.CurrentState().IsName("Glow")) << "no re-entry from any state";
    EXPECT_NEAR(a.CurrentState().NormalizedTime, 0.3f, 1e-5f);  // speed 2 over a 2 s state
    a.SetBool("Hot", false);
    // Both parameters change before a single tick, so the return to Idle shows their combined
    // effect and not which of them was needed.
    a.SetInteger("Level", 3);
    rt.Tick(AnimatorFrame);
    EXPECT_TRUE(a.CurrentState().IsName("Idle"));
    // Heat goes from 0.9 back to 0.5 and Level from 3 back to 2: the defaults come from the
    // controller, not from zero.
    a.ResetParameters();
    EXPECT_EQ(a.GetFloat("Heat"), 0.5f);
    EXPECT_EQ(a.GetInteger("Level"), 2);
    EXPECT_FALSE(a.GetBool("Hot"));
}

TEST_F(Animators, PlayJumpsAndSpeedAndTimeScaleApply) {
    StateAnimator& a = MakeLabel();
    // Play takes effect without a tick and begins at the given normalised time, here half-way.
    EXPECT_TRUE(a.Play("fenlie", 0, 0.5f));
    EXPECT_TRUE(a.CurrentState().IsName("fenlie"));
    EXPECT_EQ(a.CurrentState().NormalizedTime, 0.5f);
    a.SetSpeed(0.5f);
    // At full speed this state gains 0.2 a frame; at speed 0.5 it gains 0.1 and stands at 0.6.
    rt.Tick(AnimatorFrame);
    EXPECT_NEAR(a.CurrentState().NormalizedTime, 0.6f, 1e-5f);
    rt.GetTime().SetTimeScale(0);
    rt.RunFrames(10, AnimatorFrame);
    EXPECT_NEAR(a.CurrentState().NormalizedTime, 0.6f, 1e-5f);
    // With the time scale still at zero, unscaled time lets the animator advance again. Its own
    // speed still applies, so one frame adds 0.1.
    a.SetUnscaledTime(true);
    rt.Tick(AnimatorFrame);
    EXPECT_NEAR(a.CurrentState().NormalizedTime, 0.7f, 1e-5f);

    // The split label's rule: replay only once the last play has finished.
    a.Play("fenlie", 0, 1.0f);
    // A start at 1.0 has to read as finished and not wrap round to 0, or a caller waiting for the
    // end would never see it.
    EXPECT_GT(a.CurrentState().NormalizedTime, 0.999f);
}

TEST_F(Animators, BadCallsAreLoggedAndChangeNothing) {
    StateAnimator& a = MakeLabel();
    // An unknown state name and a layer index out of range both make Play return false and leave
    // the current state alone.
    EXPECT_FALSE(a.Play("Missing"));
    EXPECT_FALSE(a.Play("Idle", 3));
    a.SetFloat("Split", 1.0f);  // a trigger, not a float
    a.SetTrigger("Nope");
    EXPECT_TRUE(a.CurrentState().IsName("Idle"));
    // Asking for a layer that does not exist yields a state with an empty name, so callers can
    // test the name.
    EXPECT_TRUE(a.CurrentState(5).Name.empty());
    EXPECT_TRUE(log.Contains("no state \"Missing\" in layer 0 of Animation/Label", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("parameter \"Split\" is a Trigger, not a Float", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("no parameter \"Nope\"", LogLevel::Warning));

    // An animator without a controller has no layers. Play and a direct Update have to cope with
    // that and do nothing.
    auto& bare = SceneObject::Create("Bare")->AddComponent<StateAnimator>();
    EXPECT_FALSE(bare.Play("Idle"));
    bare.Update(1.0f);
    EXPECT_EQ(bare.LayerCount(), 0);
}

TEST_F(Animators, TemplatesLoadTheControllerAndCopiesShareIt) {
    const Template* t = Resources::LoadTemplate("Prefabs/Label");
    ASSERT_NE(t, nullptr) << log.Joined();
    SceneObject* first = Instantiate(t);
    // The second object is copied from the living first one, not from the template, so this covers
    // copying a component that already has a controller.
    SceneObject* second = Instantiate(*first);
    auto* a = first->GetComponent<StateAnimator>();
    auto* b = second->GetComponent<StateAnimator>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The pointers are compared, so both animators must use one and the same controller.
    // Parameters and current state stay separate, as the trigger set on `a` alone shows.
    EXPECT_EQ(a->Controller(), b->Controller());
    EXPECT_EQ(a->Speed(), 2.0f);
    a->SetTrigger("Split");
    rt.Tick(AnimatorFrame);
    EXPECT_TRUE(a->CurrentState().IsName("fenlie"));
    EXPECT_TRUE(b->CurrentState().IsName("Idle")) << "copies keep their own state";

    log.Clear();
    // A controller that cannot be loaded makes the whole template fail. The log has to name the
    // template as well as the animator it asked for.
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/MissingAnimator"), nullptr);
    EXPECT_TRUE(log.Contains("Prefabs/MissingAnimator", LogLevel::Error)) << log.Joined();
    EXPECT_TRUE(log.Contains("animator \"Animation/Nowhere\" could not be loaded", LogLevel::Error));
}

TEST_F(Animators, TemplatesMayCarryTheControllerInline) {
    const Template* t = Resources::LoadTemplate("Prefabs/InlineAnimator");
    ASSERT_NE(t, nullptr) << log.Joined();
    auto* a = Instantiate(t)->GetComponent<StateAnimator>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->CurrentState().IsName("Blink"));
    EXPECT_TRUE(a->CurrentState().Loop);

    log.Clear();
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/BadInlineAnimator"), nullptr);
    EXPECT_TRUE(log.Contains("Prefabs/BadInlineAnimator", LogLevel::Error)) << log.Joined();
    // The place of an error inside an inline controller is given from the template's root, so
    // /components/0/controller comes before the controller's own /defaultState.
    EXPECT_TRUE(log.Contains("/components/0/controller", LogLevel::Error)) << log.Joined();
    EXPECT_TRUE(log.Contains("/defaultState: no state \"Wink\"", LogLevel::Error)) << log.Joined();
}

TEST(AnimatorController, BrokenDataIsRefusedNamingTheSourceAndThePlace) {
    // Each message is searched for as a part of the error text, so a case may leave out the start
    // or the tail. The first text has 28 characters, which is why its error sits at column 29,
    // where the input ends. Indices count from zero: /states/1/name is the second state with that
    // name.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"states": [{"name": "A"}], )", "Test: line 1, column 29: not valid JSON"},
        {R"({"states": []})", "Test: /states: a layer needs at least one state"},
        {R"({"states": [{"name": "A", "length": 0}]})", "Test: /states/0/length: a state's length must be above 0"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "Test: /states/1/name: state \"A\" is given twice"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "Test: /defaultState: no state \"B\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
         "Test: /transitions/0: a transition needs conditions or an exit time"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "X"}]}]})",
         "Test: /transitions/0/conditions/0/parameter: no parameter \"X\""},
        {R"({"parameters": [{"name": "T", "type": "Trigger"}], "states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "T", "mode": "Greater"}]}]})",
         "/transitions/0/conditions/0/mode: this mode does not apply"},
        {R"({"parameters": [{"name": "P", "type": "Colour"}], "states": [{"name": "A"}]})",
         "Test: /parameters/0/type: unknown value \"Colour\""},
        {R"({"states": [{"name": "A", "lenght": 1}]})", "Test: /states/0/lenght: unknown key \"lenght\""},
        {R"({"layers": []})", "Test: /layers: an animator needs at least one layer"},
    };
    for (auto [json, message] : cases) {
        try {
            AnimatorController::Parse(json, "Test");
            // Reaching this line means Parse returned normally, so the broken text was let
            // through.
            ADD_FAILURE() << "accepted: " << json;
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(AnimatorController, LayersKeepTheirOwnStates) {
    auto c = AnimatorController::Parse(R"({"layers": [
        {"name": "Base", "states": [{"name": "Idle"}]},
        {"name": "Face", "states": [{"name": "Blink"}, {"name": "Smile"}], "defaultState": "Smile"}]})", "Layers");
    ASSERT_EQ(c->Layers().size(), 2u);
    // FindState looks in one layer only and gives the state's index there, or -1 when that layer
    // lacks the name.
    EXPECT_EQ(c->FindState(1, "Smile"), 1);
    EXPECT_EQ(c->FindState(0, "Smile"), -1);
    Runtime rt;
    auto& a = SceneObject::Create("Face")->AddComponent<StateAnimator>();
    a.SetController(c);
    // The second layer starts in its given default, Smile, although Blink is listed first. The
    // first layer names no default and has a single state to start in.
    EXPECT_TRUE(a.CurrentState(1).IsName("Smile"));
    // Changing layer 1 must leave layer 0 in Idle.
    EXPECT_TRUE(a.Play("Blink", 1));
    EXPECT_TRUE(a.CurrentState(0).IsName("Idle"));
    EXPECT_TRUE(a.CurrentState(1).IsName("Blink"));
}

TEST(AnimatorController, HostileNumbersAndNestingAreRefusedWithTheirLine) {
    struct Case {
        std::string json;
        std::size_t line;
        const char* message;
    };
    // A number can fail at two stages. 1e999 does not even fit a double and is refused by line and
    // column; 1e300 fits a double but not a float, so that error can also name the key. 3000000000
    // is above an int's 2147483647, and -1e39 is beyond a float's range of about 3.4e38. The
    // brackets open 300 levels with 256 allowed, so the one in column 257 is refused.
    const Case cases[] = {
        {"{\"states\": [\n{\"name\": \"A\", \"length\": 1e300}]}", 2, "Test: /states/0/length: number out of range of a 32-bit float (line 2, column 25)"},
        {"{\"states\": [\n{\"name\": \"A\", \"speed\": 1e999}]}", 2, "Test: line 2, column 24: the number 1e999 is out of range"},
        {"{\"parameters\": [{\"name\": \"N\", \"type\": \"Int\",\n \"default\": 3000000000}], \"states\": [{\"name\": \"A\"}]}", 2,
         "Test: /parameters/0/default: number out of range of an int"},
        {"{\"parameters\": [{\"name\": \"N\", \"type\": \"Int\", \"default\": 1.5}], \"states\": [{\"name\": \"A\"}]}", 1,
         "Test: /parameters/0/default: expected a whole number"},
        {"{\"states\": [{\"name\": \"A\", \"values\": {\"x\": -1e39}}]}", 1, "Test: /states/0/values/x: number out of range"},
        {std::string(300, '[') + std::string(300, ']'), 1, "Test: line 1, column 257: arrays and objects nest deeper than 256 levels"},
        {"{\"states\": [{\"name\": \"A\"}],}", 1, "Test: line 1, column 28: not valid JSON"},
    };
    for (const Case& c : cases) {
        try {
            AnimatorController::Parse(c.json, "Test");
            // The text is cut to 80 characters because the nested case is 600 characters long.
            ADD_FAILURE() << "accepted: " << c.json.substr(0, 80);
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_EQ(e.Line(), c.line) << e.what();
        } catch (const std::exception& e) {
            // An exception of another type is reported here with its case, and the loop goes on to
            // the next one.
            ADD_FAILURE() << "escaped as " << e.what();
        }
    }
}
