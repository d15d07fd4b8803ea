/*
 * Feeds presses, moves and releases into the event system and compares the handler calls, in
 * order, with an expected trail. A shared fixture provides a large zone with two 100 × 100
 * elements inside it, and each test chooses which of them listen. The recorders write to one
 * common log, so the trail shows the order across objects as well as within one. Covered are
 * drags, clicks, bubbling to parents, hover, lost handlers and several pointers at once.
 */
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/EventRecorder.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

using namespace Engine;
using Trail = std::vector<std::string>;

namespace {

struct Fixture {
    // Members are initialised in declaration order, so the runtime must stay first: the event
    // system is fetched from it and the scene objects are built while it exists.
    Runtime rt;
    Trail log;
    EventSystem& es = EventSystem::Get(rt);
    Canvas& canvas = UiTest::MakeCanvas("UI");
    SceneObject& zone = UiTest::MakeRect("Zone", canvas.Owner(), {0, 0, 720, 1320});
    SceneObject& a = UiTest::MakeRect("A", zone, {100, 100, 100, 100});
    SceneObject& b = UiTest::MakeRect("B", zone, {300, 100, 100, 100});

    Fixture() {
        // The images make the three objects hittable. They handle no events themselves, so an
        // object without a recorder passes its events to its parent.
        for (SceneObject* o : {&zone, &a, &b}) o->AddComponent<Image>();
    }
    // Enter and exit are logged only with hover set, which keeps them out of the trails of tests
    // about pressing and dragging.
    UiTest::EventRecorder& Record(SceneObject& o, bool hover = false) {
        return o.AddComponent<UiTest::EventRecorder>(&log, hover);
    }
};

}  // namespace

TEST(PointerEvents, DragSequenceDeliversBeginDragAndEndOnceEach) {
    Fixture f;
    UiTest::EventRecorder& rec = f.Record(f.a);
    f.es.PointerDown({150, 150});
    f.es.PointerMove({170, 150});
    f.es.PointerUp({170, 150});
    EXPECT_EQ(f.log, (Trail{"A:down", "A:potential", "A:begin", "A:drag", "A:up", "A:click", "A:end"}));
    ASSERT_EQ(rec.Seen.size(), 7u);
    // Seen runs parallel to the log, so index 3 is the "A:drag" entry. The one move of 20 pixels
    // caused both begin and drag, and the release at the same spot adds no further drag.
    const PointerEventData& drag = rec.Seen[3];
    EXPECT_EQ(drag.Position, Vec2(170, 150));
    EXPECT_EQ(drag.Delta, Vec2(20, 0));
    EXPECT_EQ(drag.PressPosition, Vec2(150, 150));
    EXPECT_EQ(drag.PointerId, 0);
    EXPECT_TRUE(drag.Dragging);
}

TEST(PointerEvents, DragSequencesStepByStep) {
    struct Case {
        const char* what;
        // A move of (5, 3) from the press stays a click, while 15 pixels starts a drag; distance
        // counts from the press, not from the previous move.
        std::vector<std::pair<char, Vec2>> steps;  // d(own), m(ove), u(p)
        Trail expected;
    };
    const Case cases[] = {
        {"moves below the threshold only click",
         {{'d', {150, 150}}, {'m', {155, 153}}, {'u', {155, 153}}},
         {"A:down", "A:potential", "A:up", "A:click"}},
        {"every move after the start drags",
         {{'d', {150, 150}}, {'m', {152, 150}}, {'m', {165, 150}}, {'m', {180, 150}}, {'u', {180, 150}}},
         {"A:down", "A:potential", "A:begin", "A:drag", "A:drag", "A:up", "A:click", "A:end"}},
        {"release elsewhere: up to the press target, drop where it lands, no click",
         {{'d', {150, 150}}, {'m', {350, 150}}, {'u', {350, 150}}},
         {"A:down", "A:potential", "A:begin", "A:drag", "A:up", "B:drop", "A:end"}},
        {"a release that moved drags there first",
         {{'d', {150, 150}}, {'u', {190, 150}}},
         {"A:down", "A:potential", "A:begin", "A:drag", "A:up", "A:click", "A:end"}},
        {"a second press without a release ends the first",
         {{'d', {150, 150}}, {'m', {180, 150}}, {'d', {350, 150}}, {'u', {350, 150}}},
         {"A:down", "A:potential", "A:begin", "A:drag", "A:up", "A:click", "A:end", "B:down", "B:potential", "B:up",
          "B:click"}},
        {"a release without a press does nothing", {{'u', {150, 150}}}, {}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.Record(f.a);
        f.Record(f.b);
        for (auto [k, p] : c.steps) {
            // In the case with two downs, the second press first finishes the old one at its last
            // position (180, 150). That is still on A, so A gets a click and B gets no drop.
            if (k == 'd') f.es.PointerDown(p);
            else if (k == 'm') f.es.PointerMove(p);
            else f.es.PointerUp(p);
        }
        EXPECT_EQ(f.log, c.expected) << c.what;
    }
}

TEST(PointerEvents, HandlersAreFoundUpTheHierarchy) {
    Fixture f;
    // Only the zone handles events: presses on A reach it, as on the game's click zone.
    UiTest::EventRecorder& rec = f.Record(f.zone);
    f.es.PointerDown({150, 150});
    // This leaves A, which ends at y = 200, but stays in the zone. The click still comes, because
    // the handler found at the release is the same zone that took the press.
    f.es.PointerMove({150, 250});
    f.es.PointerUp({150, 250});
    EXPECT_EQ(f.log, (Trail{"Zone:down", "Zone:potential", "Zone:begin", "Zone:drag", "Zone:up", "Zone:click", "Zone:end"}));
    EXPECT_EQ(rec.Seen[1].RawPointerPress.Get(), &f.a);  // set once the down handlers have run
    // The raw press is the object under the pointer, and this one is the parent that handled the
    // down event.
    EXPECT_EQ(rec.Seen[1].PointerPress.Get(), &f.zone);
}

TEST(PointerEvents, DragOfAnotherHandlerTakesThePressAway) {
    Fixture f;
    // A handles only press and click (a button), the zone handles drags (a scroll view).
    struct ButtonLike : Behaviour, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
        // Shares the recorder's log, so the order between button and zone calls can be checked.
        Trail* log;
        explicit ButtonLike(Trail* l) : log(l) {}
        void OnPointerDown(PointerEventData&) override { log->push_back("button:down"); }
        void OnPointerUp(PointerEventData&) override { log->push_back("button:up"); }
        void OnPointerClick(PointerEventData&) override { log->push_back("button:click"); }
    };
    f.a.AddComponent<ButtonLike>(&f.log);
    f.Record(f.zone);
    f.es.PointerDown({150, 150});
    // A has no drag handler, so the drag goes to the zone. As that differs from the press target,
    // the button gets its up before the first drag and loses its click, even though the release is
    // still over A.
    f.es.PointerMove({150, 190});
    f.es.PointerUp({150, 190});
    EXPECT_EQ(f.log, (Trail{"button:down", "Zone:potential", "Zone:begin", "button:up", "Zone:drag", "Zone:drop", "Zone:end"}));
}

TEST(PointerEvents, EnterAndExitStopAtTheCommonParent) {
    Fixture f;
    f.Record(f.zone, true);
    f.Record(f.a, true);
    f.Record(f.b, true);
    f.es.PointerMove({150, 150}, -1);
    // Going from A to B stays inside the zone, so the zone gets neither exit nor enter. The next
    // move to (10, 10) leaves B for the bare zone and gives B's exit alone.
    f.es.PointerMove({350, 150}, -1);
    f.es.PointerMove({10, 10}, -1);
    EXPECT_EQ(f.log, (Trail{"A:enter", "Zone:enter", "A:exit", "B:enter", "B:exit"}));
    f.log.clear();
    // A finger hovers only while it touches.
    f.es.PointerDown({150, 150}, 3);
    f.es.PointerUp({150, 150}, 3);
    // Hover is kept per pointer: the zone is entered again for finger 3 although pointer -1 is
    // still over it.
    EXPECT_EQ(f.log, (Trail{"A:enter", "Zone:enter", "A:down", "A:potential", "A:up", "A:click", "A:exit", "Zone:exit"}));
    EXPECT_EQ(f.es.Pointer(3), nullptr);
    f.es.PointerMove({350, 150}, 4);  // a finger that does not touch hovers nothing
    EXPECT_EQ(f.log.size(), 8u);
    EXPECT_EQ(f.es.Pointer(4), nullptr);
    ASSERT_NE(f.es.Pointer(-1), nullptr);
    // Pointer -1 keeps its state without a press and still rests on the zone at (10, 10).
    EXPECT_TRUE(f.es.IsPointerOverElement(-1));
}

TEST(PointerEvents, DisabledOrDestroyedHandlersGetNothing) {
    Fixture f;
    UiTest::EventRecorder& rec = f.Record(f.a);
    rec.SetEnabled(false);
    UiTest::EventRecorder& zone = f.Record(f.zone);
    f.es.PointerDown({150, 150});
    // A's recorder is disabled, so the search moves on to the parent as if A had no handler.
    EXPECT_EQ(f.log, (Trail{"Zone:down", "Zone:potential"}));
    // The press target is destroyed mid-press: the release reaches nobody and nothing breaks.
    SceneObject::DestroyNow(&zone);
    // What was destroyed is the recorder component, not the zone object, so the release still
    // lands on A's image but finds no handler.
    f.es.PointerUp({150, 150});
    EXPECT_EQ(f.log.size(), 2u);
}

TEST(PointerEvents, SeparatePointersKeepSeparateDrags) {
    Fixture f;
    f.Record(f.a);
    f.Record(f.b);
    f.es.PointerDown({150, 150}, 0);
    f.es.PointerDown({350, 150}, 1);
    // Both presses are open here. Each move goes to the element its own pointer pressed, and
    // ending one drag leaves the other running.
    f.es.PointerMove({150, 190}, 0);
    f.es.PointerMove({350, 190}, 1);
    f.es.PointerUp({150, 190}, 0);
    f.es.PointerUp({350, 190}, 1);
    EXPECT_EQ(f.log, (Trail{"A:down", "A:potential", "B:down", "B:potential", "A:begin", "A:drag", "B:begin", "B:drag",
                          "A:up", "A:click", "A:end", "B:up", "B:click", "B:end"}));
}
