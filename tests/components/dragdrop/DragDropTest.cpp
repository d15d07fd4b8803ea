/*
 * Tests dragging items onto targets and moving an object along a path of points. The drag tests
 * build a small UI scene and feed pointer events to the event system by hand, with frames in
 * between so that the item can follow and destruction can take effect. They watch a static
 * current-event pointer that must be set during a drag and null afterwards, however the drag ends.
 * The path tests call Move, tick frames, and read back the position and callbacks. The sprite test
 * calls the drag handler directly, without any UI.
 */
#include "components/dragdrop/DragableComponent.h"
#include "components/dragdrop/IDropable.h"
#include "components/dragdrop/LinePointMoveCtr.h"
#include "components/dragdrop/SpriteRenderDragable.h"
#include "engine/render/SortingGroup.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

// Keeps names rather than pointers, so the record stays valid after a dropped item has been
// destroyed.
struct DropTarget : Engine::Behaviour, IDropable {
    std::vector<std::string> Got;
    void OnDrop(Engine::SceneObject& obj, Engine::PointerEventData&) override { Got.push_back(obj.Name()); }
};

// Anchors and pivot at the zero corner make the rectangle's minimum the anchored position and its
// size the size delta. An item at {100, 100, 100, 100} therefore spans 100 to 200 on both axes,
// and a press at (150, 150) lands in its middle.
Engine::SceneObject& Element(const std::string& name, Engine::SceneObject& parent, Engine::Rect r) {
    auto* o = Engine::SceneObject::Create(name, &parent.GetTransform());
    auto& rt = o->AddComponent<Engine::RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta(r.Size());
    rt.SetAnchoredPosition(r.Min());
    o->AddComponent<Engine::Image>();
    return *o;
}

// The members are built from top to bottom and later ones use earlier ones, so their order must
// stay. The runtime comes first and is destroyed last, after the references into it have gone out
// of use. The target spans 400 to 600 on both axes, well clear of the item.
struct DragScene {
    Engine::Runtime rt;
    Engine::EventSystem& es = Engine::EventSystem::Get(rt);
    Engine::SceneObject* root = [] {
        auto* o = Engine::SceneObject::Create("UI");
        o->AddComponent<Engine::RectTransform>();
        o->AddComponent<Engine::Canvas>().Refresh();
        return o;
    }();
    Engine::SceneObject& target = Element("Target", *root, {400, 400, 200, 200});
    DropTarget& drop = target.AddComponent<DropTarget>();
    Engine::SceneObject& item = Element("Item", *root, {100, 100, 100, 100});
    DragableComponent& drag = item.AddComponent<DragableComponent>();
};

}  // namespace

TEST(DragDrop, AnItemDroppedOnATargetIsHandedOver) {
    struct Case {
        const char* what;
        bool reset;
        Engine::Vec2 release;
        std::vector<std::string> got;
    };
    // (500, 500) is the centre of the target, while (300, 900) lies outside both the target and
    // the item's starting place.
    const Case cases[] = {
        {"dropped on the target", false, {500, 500}, {"Item"}},
        {"reset on drop still hands the owner over", true, {500, 500}, {"Item"}},
        {"dropped on nothing", false, {300, 900}, {}},
    };
    for (const Case& c : cases) {
        DragScene s;
        s.drag.SetResetPosOnDrop(c.reset);
        const Engine::Vec3 start = s.item.GetTransform().LocalPosition();
        int begins = 0, ends = 0;
        s.drag.OnBeginDragEvent().Add(Engine::Delegate<void()>([&] { ++begins; }));
        s.drag.OnEndDragEvent().Add(Engine::Delegate<void()>([&] { ++ends; }));
        s.es.PointerDown({150, 150});
        s.es.PointerMove({180, 150});
        EXPECT_TRUE(s.drag.IsDraging()) << c.what;
        EXPECT_NE(DragableComponent::CurrentEventData(), nullptr);
        // Repeats the move for half a second of frames, giving the item time to travel towards the
        // pointer before the release.
        for (int i = 0; i < 30; ++i) {
            s.es.PointerMove(c.release);
            s.rt.Tick(1.0f / 60);
        }
        s.es.PointerUp(c.release);
        EXPECT_EQ(s.drop.Got, c.got) << c.what;
        EXPECT_EQ(begins, 1);
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(s.drag.IsDraging());
        EXPECT_EQ(DragableComponent::CurrentEventData(), nullptr);
        // The hand-over is the same in both modes; the setting decides only whether the item
        // returns to its starting place or stays where it was dragged.
        if (c.reset) {
            EXPECT_EQ(s.item.GetTransform().LocalPosition(), start) << c.what;
        } else {
            EXPECT_NE(s.item.GetTransform().LocalPosition(), start) << c.what;
        }
    }
}

TEST(PathFollow, SnapsWithinIgnoreDistanceLoopsAndFollowsTransforms) {
    Engine::Runtime rt;
    auto* o = Engine::SceneObject::Create("Mover");
    auto& m = o->AddComponent<LinePointMoveCtr>();
    std::vector<int> next;
    int finished = 0;
    m.OnNextPoint = [&](int i) { next.push_back(i); };
    m.OnFinished = [&] { ++finished; };
    // The first point is 0.05 from the mover at the origin, near enough to snap to, while the
    // second is a full unit further on. One frame therefore ends exactly on the first point and
    // reports index 1 as the next.
    m.Move(std::vector<Engine::Vec3>{{0.05f, 0, 0}, {0.05f, 1, 0}});
    rt.Tick(1.0f / 60);
    EXPECT_EQ(o->GetTransform().Position(), Engine::Vec3(0.05f, 0, 0));  // snapped in one frame
    EXPECT_EQ(next, std::vector<int>{1});

    struct Case {
        int loop;
        int runs;
    };
    // Loop counts extra runs after the first, so 0 gives one run and 2 gives three, with
    // OnFinished fired once per run.
    for (const Case& c : {Case{0, 1}, Case{2, 3}}) {
        finished = 0;
        o->GetTransform().SetPosition({});
        m.Loop = c.loop;
        // At 100 units a second a frame covers about 1.67, more than the longest leg (√2 ≈ 1.41,
        // from the last point back to the first). Even the nine points of three runs fit easily
        // into 60 frames.
        m.Speed = 100;
        m.Move(std::vector<Engine::Vec3>{{1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        for (int i = 0; i < 60; ++i) rt.Tick(1.0f / 60);
        EXPECT_EQ(finished, c.runs) << c.loop;
        EXPECT_TRUE(m.IsFinish());
    }

    // Transforms are followed where they are each frame.
    auto* goal = Engine::SceneObject::Create("Goal");
    o->GetTransform().SetPosition({});
    m.Loop = 0;
    m.Speed = 1;
    m.Move(std::vector<Engine::Transform*>{&goal->GetTransform()});
    // The goal moves after Move was called, so arriving at the new place proves that the position
    // is read from the transform and not copied at the start.
    goal->GetTransform().SetPosition({0, 0.5f, 0});
    for (int i = 0; i < 60 && !m.IsFinish(); ++i) rt.Tick(1.0f / 60);
    EXPECT_TRUE(m.IsFinish());
    EXPECT_EQ(o->GetTransform().Position(), Engine::Vec3(0, 0.5f, 0));
    // The nearest point wins; on a tie the later one.
    m.Move(std::vector<Engine::Vec3>{{1, 0, 0}, {-1, 0, 0}, {0, 0.5f, 0}, {0, 0.5f, 0}});
    // The mover stands at (0, 0.5, 0), so points 2 and 3 are both at distance 0 and the later
    // index, 3, is chosen.
    m.SetNearestIndex();
    EXPECT_EQ(m.CurrentIndex(), 3);
}

// Whatever goes during a drag (the item from its own end handler, the item before the release,
// the target), the release delivers nothing to the dead and leaves no drag event behind.
TEST(DragDrop, ADestroyedDragOrTargetGetsNoDrop) {
    enum class Gone { ItemInEndHandler, ItemBeforeRelease, TargetBeforeRelease };
    struct Case {
        const char* what;
        Gone gone;
    };
    const Case cases[] = {
        {"the end handler destroys the item", Gone::ItemInEndHandler},
        {"the item is destroyed before the release", Gone::ItemBeforeRelease},
        {"the target is destroyed before the release", Gone::TargetBeforeRelease},
    };
    for (const Case& c : cases) {
        DragScene s;
        // A weak reference that turns false once the target is destroyed. It guards the read of
        // Got at the end, which would otherwise touch a dead object in the last case.
        const Engine::Ref<DropTarget> drop(&s.drop);
        Engine::SceneObject* item = &s.item;
        if (c.gone == Gone::ItemInEndHandler) {
            // The handler destroys the very object whose event is being raised, so the release has
            // to notice this before it goes on to the drop.
            s.drag.OnEndDragEvent().Add(Engine::Delegate<void()>([item] { Engine::SceneObject::DestroyNow(item); }));
        }
        s.es.PointerDown({150, 150});
        s.es.PointerMove({500, 500});
        s.rt.Tick(1.0f / 60);
        // Proves that a drag is really under way; without it the final null check could pass with
        // no drag ever started.
        ASSERT_NE(DragableComponent::CurrentEventData(), nullptr) << c.what;
        if (c.gone == Gone::ItemBeforeRelease) Engine::SceneObject::Destroy(item);
        if (c.gone == Gone::TargetBeforeRelease) Engine::SceneObject::Destroy(&s.target);
        // Runs a frame between the destruction and the release, so the pointer goes up with the
        // item or target already gone.
        s.rt.Tick(1.0f / 60);
        s.es.PointerUp({500, 500});
        s.rt.Tick(1.0f / 60);
        if (drop) {
            EXPECT_TRUE(drop->Got.empty()) << c.what;
        }
        EXPECT_EQ(DragableComponent::CurrentEventData(), nullptr) << c.what;
    }
}

TEST(DragDrop, ASpriteDisabledMidDragLeavesTheDragLayer) {
    Engine::Runtime rt;
    auto* o = Engine::SceneObject::Create("Sprite");
    auto& sprite = o->AddComponent<SpriteRenderDragable>();
    int ends = 0;
    sprite.OnEndDragEvent().Add(Engine::Delegate<void()>([&] { ++ends; }));
    // A default event is enough here, since the handler is called directly and no event system
    // takes part.
    Engine::PointerEventData press;
    sprite.OnBeginDrag(press);
    ASSERT_TRUE(sprite.IsDraging());
    // The sorting group is what puts the sprite on the drag layer, so its presence now and absence
    // later show the sprite entering and leaving it.
    ASSERT_NE(o->GetComponent<Engine::SortingGroup>(), nullptr);
    sprite.SetEnabled(false);
    rt.Tick(1.0f / 60);
    EXPECT_FALSE(sprite.IsDraging());
    EXPECT_EQ(o->GetComponent<Engine::SortingGroup>(), nullptr);
    // Disabling cancels the drag quietly: the state is cleaned up, but the end event is not
    // raised, so listeners cannot count on it after each begin.
    EXPECT_EQ(ends, 0);
}
