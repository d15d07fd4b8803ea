/*
 * Exercises buttons, toggles and toggle groups, sliders and input fields through the same pointer
 * and keyboard events a player would cause. Each test builds a fresh scene, creates widgets at
 * known screen rectangles and taps points inside or outside them, then compares the widget's state
 * with what its callbacks recorded. The order of the recorded callbacks matters as much as their
 * number, above all where a callback destroys objects that are still being worked on.
 */
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Scene shared by the tests: a runtime, its event system and one canvas. es is initialised from
// rt, so rt must stay first.
struct Ui {
    Runtime rt;
    EventSystem& es = EventSystem::Get(rt);
    Canvas& canvas = UiTest::MakeCanvas("UI");

    // Adds an Image before the widget, which gives the widget a graphic for the pointer to hit.
    // The rectangle is in screen pixels from the bottom-left corner.
    template <typename T>
    T& Make(const std::string& name, Rect r) {
        SceneObject& o = UiTest::MakeRect(name, canvas.Owner(), r);
        o.AddComponent<Image>();
        return o.AddComponent<T>();
    }
    // Press and release at one point with no move between them, so it can't turn into a drag.
    void Tap(Vec2 p) {
        es.PointerDown(p);
        es.PointerUp(p);
    }
};

}  // namespace

TEST(Widgets, ButtonClicksOnlyWhenInteractable) {
    Ui ui;
    Button& b = ui.Make<Button>("Ok", {100, 100, 200, 80});
    int clicks = 0;
    b.OnClick().Add([&] { ++clicks; });
    ui.Tap({150, 120});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui.es.CurrentSelected(), &b.Owner());

    // The button can be blocked by its own flag or by a CanvasGroup on its object. Each is tried
    // alone, which is why the flag goes back on before the group is added, and the click count has
    // to stay at 1 through both.
    b.SetInteractable(false);
    ui.Tap({150, 120});
    EXPECT_EQ(b.CurrentState(), Selectable::State::Disabled);
    b.SetInteractable(true);
    b.Owner().AddComponent<CanvasGroup>().SetInteractable(false);
    ui.Tap({150, 120});
    EXPECT_EQ(clicks, 1);

    b.GetComponent<CanvasGroup>()->SetInteractable(true);
    // Press and release are sent apart here so that the pressed state and its tint can be seen in
    // between.
    ui.es.PointerDown({150, 120});
    EXPECT_EQ(b.CurrentState(), Selectable::State::Pressed);
    EXPECT_EQ(b.CurrentTint(), b.Colors().Pressed);
    ui.es.PointerUp({600, 900});  // released off the button: no click
    EXPECT_EQ(clicks, 1);
    ui.Tap({600, 900});  // a press elsewhere drops the selection
    EXPECT_EQ(ui.es.CurrentSelected(), nullptr);
}

TEST(Widgets, TogglesInAGroupKeepOneOn) {
    Ui ui;
    ToggleGroup& group = ui.canvas.Owner().AddComponent<ToggleGroup>();
    Toggle& a = ui.Make<Toggle>("A", {0, 0, 100, 100});
    Toggle& b = ui.Make<Toggle>("B", {100, 0, 100, 100});
    Image& mark = UiTest::MakeImage("Mark", b.Owner(), {0, 0, 10, 10});
    b.SetMark(&mark);
    // The mark takes on the toggle's state as soon as it is set, so it is hidden while B is off.
    EXPECT_FALSE(mark.Enabled());
    std::vector<std::string> changes;
    a.OnValueChanged().Add([&](bool on) { changes.push_back(std::string("A ") + (on ? "on" : "off")); });
    b.OnValueChanged().Add([&](bool on) { changes.push_back(std::string("B ") + (on ? "on" : "off")); });
    a.SetGroup(&group);
    b.SetGroup(&group);

    // A covers x 0 to 100 and B 100 to 200, so these taps turn on A and then B. The group switches
    // A off before B reports, which gives the order "A on", "A off", "B on".
    ui.Tap({50, 50});
    ui.Tap({150, 50});
    EXPECT_TRUE(mark.Enabled());
    ui.Tap({150, 50});  // the last one on stays on
    EXPECT_EQ(changes, (std::vector<std::string>{"A on", "A off", "B on"}));
    EXPECT_EQ(group.ActiveToggles(), std::vector<Toggle*>{&b});

    // Once switching off is allowed, the same tap that did nothing before turns B off and leaves
    // the group with none on.
    group.SetAllowSwitchOff(true);
    ui.Tap({150, 50});
    EXPECT_FALSE(group.AnyTogglesOn());
    a.SetIsOnWithoutNotify(true);
    // The fourth entry is B going off. Setting A silently adds none.
    EXPECT_EQ(changes.size(), 4u);
}

TEST(Widgets, AToggleCallbackMayDestroyAnyToggleOrTheGroup) {
    // A is on; tapping B switches it off, and A's callback destroys something at once while
    // the group walks its toggles (A, B, C) and B has yet to report.
    struct Case {
        const char* what;
        int victim;  // 0 A itself, 1 B (the tapped one), 2 C (next in the walk), 3 the group
    };
    for (const Case& c : {Case{"itself", 0}, Case{"the tapped toggle", 1}, Case{"the next toggle", 2}, Case{"the group", 3}}) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, since the previous one destroyed part of its scene.
        Ui ui;
        // The group has an object of its own, so destroying it leaves the canvas and the toggles
        // standing.
        SceneObject& groupObject = UiTest::MakeRect("Group", ui.canvas.Owner(), {0, 0, 10, 10});
        ToggleGroup& group = groupObject.AddComponent<ToggleGroup>();
        Toggle* toggles[] = {&ui.Make<Toggle>("A", {0, 0, 100, 100}), &ui.Make<Toggle>("B", {100, 0, 100, 100}),
                             &ui.Make<Toggle>("C", {200, 0, 100, 100})};
        std::vector<std::string> changes;
        const char* names[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i)
            toggles[i]->OnValueChanged().Add([&changes, n = names[i]](bool on) { changes.push_back(std::string(n) + (on ? " on" : " off")); });
        // The order matches Case::victim, which is used as the index.
        SceneObject* victims[] = {&toggles[0]->Owner(), &toggles[1]->Owner(), &toggles[2]->Owner(), &groupObject};
        SceneObject* victim = victims[c.victim];
        // Acts on "off" alone, so the destruction happens in the middle of the switch from A to B.
        // DestroyNow takes effect at once, so the group and B's own change must cope with pointers
        // that have just died.
        toggles[0]->OnValueChanged().Add([victim](bool on) {
            if (!on) SceneObject::DestroyNow(victim);
        });
        for (Toggle* t : toggles) t->SetGroup(&group);
        // Set silently so that the record is still empty before the tap and its first entry has to
        // be "A off".
        toggles[0]->SetIsOnWithoutNotify(true);
        ui.Tap({150, 50});
        ASSERT_FALSE(changes.empty());
        EXPECT_EQ(changes.front(), "A off");
        // Whatever went, what is left went on reporting: B's own "on" comes unless B went.
        EXPECT_EQ(changes.back() == "B on", c.victim != 1);
    }
}

TEST(Widgets, SliderFollowsThePointerAlongItsRect) {
    Ui ui;
    Slider& s = ui.Make<Slider>("Volume", {100, 100, 200, 40});
    // Starts with no size and with both anchors in the corner, so the extents read below come from
    // the anchors the slider sets.
    RectTransform& fill = UiTest::MakeRect("Fill", s.Owner(), {0, 0, 0, 0}).AddComponent<Image>().GetRectTransform()[0];
    s.SetFillRect(&fill);
    s.SetRange(0, 10);
    std::vector<float> values;
    s.OnValueChanged().Add([&](float v) { values.push_back(v); });
    // The slider spans x 100 to 300. x 150 is 50/200 = 0.25 of the way, giving 2.5 in the range 0
    // to 10, and 152 gives 2.6. x 400 lies past the end and is held at 10. The release changes
    // nothing and so adds no fourth value.
    ui.es.PointerDown({150, 120});
    ui.es.PointerMove({152, 120});  // sliders drag without a threshold
    ui.es.PointerMove({400, 120});
    ui.es.PointerUp({400, 120});
    EXPECT_EQ(values, (std::vector<float>{2.5f, 2.6f, 10}));
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 1.0f);

    s.SetWholeNumbers(true);
    // 0.33 of 10 is 3.3, rounded to 3. The fill follows the rounded value, so it ends at 0.3 and
    // not at 0.33.
    s.SetNormalizedValue(0.33f);
    EXPECT_EQ(s.Value(), 3.0f);
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.3f);
    // Reversed, the fill hangs from the right end: it starts at 1 − 0.3 = 0.7.
    s.SetDirection(Slider::Direction::RightToLeft);
    EXPECT_FLOAT_EQ(fill.AnchorMin().x, 0.7f);
    s.SetValue(-5);
    EXPECT_EQ(s.Value(), 0.0f);
}

TEST(Widgets, InputFieldTakesTypedTextWhileFocused) {
    Ui ui;
    InputField& field = ui.Make<InputField>("Level", {0, 500, 300, 60});
    Text& label = UiTest::MakeRect("Label", field.Owner(), {0, 0, 300, 60}).AddComponent<Text>();
    field.SetTextComponent(&label);
    field.SetContentType(InputField::ContentType::IntegerNumber);
    field.SetCharacterLimit(3);
    std::vector<std::string> ends;
    field.OnEndEdit().Add([&](const std::string& t) { ends.push_back(t); });

    ui.es.TypeText("7");  // not focused yet
    EXPECT_EQ(field.GetText(), "");
    ui.Tap({10, 510});
    EXPECT_TRUE(field.IsFocused());
    // The integer filter drops the "a", leaving "12". Of "345" the limit of three lets in just the
    // "3".
    ui.es.TypeText("1a2");
    ui.es.TypeText("345");
    EXPECT_EQ(field.GetText(), "123");
    ui.es.PressKey(EventSystem::Key::Backspace);
    EXPECT_EQ(label.GetText(), "12");
    ui.Tap({600, 1200});  // pressing elsewhere ends the edit
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"12"});

    // Back to Standard, because the integer filter would take out the emoji before the limit could
    // be tested.
    field.SetContentType(InputField::ContentType::Standard);
    field.SetCharacterLimit(2);
    field.SetText("\xF0\x9F\x98\x80x");  // one emoji is two UTF-16 units: the limit cuts before the x
    EXPECT_EQ(field.GetText(), "\xF0\x9F\x98\x80");
    EXPECT_THROW(field.SetCharacterLimit(-1), ArgumentOutOfRangeError);
}
