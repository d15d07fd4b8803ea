/*
 * Drives a scrolling list and an immediate-mode text field with simulated pointer, wheel and
 * keyboard input, then checks positions, clicks and text. The scroll tests share a scene struct
 * that builds canvas, viewport and content, and send events through its EventSystem without
 * ticking a frame. The text field test has to tick, because the field is drawn anew each frame and
 * its returned string is the state carried to the next one.
 */
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Gui.h"
#include "engine/ui/GuiSkin.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

/// A 200 × 300 viewport at (100, 100) holding a 200 × 1000 column anchored to its top.
struct List {
    // Members initialise in this order: es takes rt, view takes canvas and scroll takes view, so
    // they must not be rearranged.
    Runtime rt;
    EventSystem& es = EventSystem::Get(rt);
    Canvas& canvas = UiTest::MakeCanvas("UI");
    SceneObject& view = UiTest::MakeRect("View", canvas.Owner(), {100, 100, 200, 300});
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    RectTransform* content = nullptr;

    List() {
        view.AddComponent<Image>();
        SceneObject* c = SceneObject::Create("Content", &view.GetTransform());
        content = &c->AddComponent<RectTransform>();
        // Stretched along the parent's top edge with the pivot at the top: y 0 lines the column up
        // with the view's top, and a positive y lifts it. 1000 − 300 leaves 700 units to scroll.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        content->SetAnchoredPosition({0, 0});
        scroll.SetContent(content);
        scroll.SetAxes(false, true);
    }
    void Drag(Vec2 from, Vec2 to) {
        es.PointerDown(from);
        es.PointerMove(to);
        es.PointerUp(to);
    }
};

}  // namespace

TEST(ScrollRect, DragsTheContentWithinTheViewport) {
    List l;
    l.scroll.SetMovement(ScrollRect::MovementType::Clamped);
    std::vector<Vec2> changes;
    l.scroll.OnValueChanged().Add([&](Vec2 p) { changes.push_back(p); });
    EXPECT_NEAR(l.scroll.NormalizedPosition().y, 1.0f, 1e-5f);  // at the top

    l.Drag({200, 200}, {230, 350});  // up by 150, sideways ignored
    EXPECT_EQ(l.content->AnchoredPosition(), Vec2(0, 150));
    EXPECT_NEAR(l.scroll.NormalizedPosition().y, 1.0f - 150.0f / 700.0f, 1e-5f);
    // Each drag asks for 240 more, so 150 + 720 = 870 is cut to 700. The three drags back ask for
    // −870 and stop at 0.
    l.Drag({200, 150}, {200, 390});
    l.Drag({200, 150}, {200, 390});
    l.Drag({200, 150}, {200, 390});
    EXPECT_EQ(l.content->AnchoredPosition(), Vec2(0, 700));  // clamped at the bottom end
    l.Drag({200, 390}, {200, 100});
    l.Drag({200, 390}, {200, 100});
    l.Drag({200, 390}, {200, 100});
    EXPECT_EQ(l.content->AnchoredPosition(), Vec2(0, 0));
    EXPECT_FALSE(changes.empty());

    l.scroll.SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(l.content->AnchoredPosition().y, 350, 1e-3f);
}

TEST(ScrollRect, ElasticSettlesAndButtonsInsideLoseTheirClick) {
    List l;
    SceneObject& row = UiTest::MakeRect("Row", l.content->Owner(), {0, 900, 200, 100});
    row.AddComponent<Image>();
    int clicks = 0;
    row.AddComponent<Button>().OnClick().Add([&] { ++clicks; });

    // The row fills screen y 300 to 400, so the press starts on its button. The 50 px move turns
    // the press into a scroll, which costs the button its click, while the tap further down moves
    // nothing and counts.
    l.Drag({200, 350}, {200, 300});  // dragging down from the top overshoots, then settles
    EXPECT_EQ(l.content->AnchoredPosition(), Vec2(0, 0));
    EXPECT_EQ(clicks, 0);
    l.es.PointerDown({200, 350});
    l.es.PointerUp({200, 350});
    EXPECT_EQ(clicks, 1);

    l.es.Scroll({200, 200}, {0, -2});
    EXPECT_EQ(l.content->AnchoredPosition(), Vec2(0, 2));
}

TEST(Gui, TextFieldTakesFocusByPressAndTypedText) {
    Runtime rt;
    Gui::Reset();
    EventSystem& es = EventSystem::Get(rt);
    GuiStyle style = GuiSkin::Current().TextField;
    style.FontSize = 40;
    std::string text = "3";
    // The result goes back in as the next frame's input, so an edit lost by one call would stay
    // lost.
    auto frame = [&] {
        rt.Tick(1.0f / 60);
        text = Gui::TextField({300, 700, 100, 50}, text, style);
    };
    frame();
    es.TypeText("9");  // nobody has the focus
    frame();
    EXPECT_EQ(text, "3");
    // Two frames have run, yet one command is left: the list doesn't pile up from frame to frame.
    ASSERT_EQ(Gui::Commands().size(), 1u);
    EXPECT_EQ(Gui::Commands()[0].Style.FontSize, 40);
    EXPECT_FALSE(Gui::Commands()[0].Focused);

    es.PointerDown({310, 1320 - 710});  // screen y runs up, the field's rectangle down
    es.PointerUp({310, 1320 - 710});
    frame();
    EXPECT_TRUE(Gui::HasFocus());
    es.TypeText("12\n");
    es.PressKey(EventSystem::Key::Backspace);
    frame();
    EXPECT_EQ(text, "31");  // the backspace came after the typing; the line break is dropped
    EXPECT_TRUE(Gui::Commands()[0].Focused);

    es.PointerDown({10, 10});
    frame();
    EXPECT_FALSE(Gui::HasFocus());
    es.TypeText("5");
    frame();
    EXPECT_EQ(text, "31");
    Gui::Reset();
}
