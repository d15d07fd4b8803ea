/*
 * Checks which element a screen point hits when canvases and siblings overlap. Each table case
 * builds a fresh runtime and layout, applies its change and asks the event system for the topmost
 * object at (180, 180). The remaining tests cover a rectangle's edges, the full hit order, a
 * canvas seen through a camera and an object queued for destruction. A Runtime has to exist before
 * the scene is built, because the scene helpers take none as an argument.
 */
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine;
using UiTest::MakeCanvas;
using UiTest::MakeImage;

namespace {

/// Two overlay canvases over the same spot (100..300, 100..300):
///   Back  (order 0): Panel > {Low, LowChild}, High (a later sibling of Panel)
///   Front (order 5): Cover
struct Layout {
    Canvas* back;
    Canvas* front;
    Image *panel, *low, *lowChild, *high, *cover;

    // Rectangles are relative to the parent's lower-left corner: Low sits at 50 + 50 = 100 and
    // spans 100..300, while LowChild spans 110..210. That puts (180, 180) inside each of the five
    // images, so order and filters decide the hit, not position.
    Layout() {
        back = &MakeCanvas("Back", 0);
        front = &MakeCanvas("Front", 5);
        panel = &MakeImage("Panel", back->Owner(), {50, 50, 400, 400});
        low = &MakeImage("Low", panel->Owner(), {50, 50, 200, 200});
        lowChild = &MakeImage("LowChild", low->Owner(), {10, 10, 100, 100});
        high = &MakeImage("High", back->Owner(), {100, 100, 200, 200});
        cover = &MakeImage("Cover", front->Owner(), {100, 100, 200, 200});
    }
    static SceneObject& O(Image* i) { return i->Owner(); }
};

// Hits arrive sorted with the topmost first, so the front entry is the answer. A miss becomes
// "none", which no object here is named.
std::string TopAt(Vec2 p) {
    std::vector<RaycastResult> hits;
    EventSystem::Get().RaycastAll(p, hits);
    return hits.empty() ? "none" : hits.front().Object->Name();
}

}  // namespace

TEST(HitTest, TopmostTargetAcrossCanvasesAndSiblings) {
    struct Case {
        const char* what;
        std::function<void(Layout&)> change;
        const char* expected;
    };
    const Case cases[] = {
        {"higher sorting order wins", [](Layout&) {}, "Cover"},
        {"raycast target off passes through", [](Layout& s) { s.cover->SetRaycastTarget(false); }, "High"},
        {"disabled graphic passes through", [](Layout& s) { s.cover->SetEnabled(false); }, "High"},
        {"inactive object passes through", [](Layout& s) { s.cover->Owner().SetActive(false); }, "High"},
        {"disabled canvas passes through", [](Layout& s) { s.front->SetEnabled(false); }, "High"},
        {"disabled raycaster ignores its canvas",
         [](Layout& s) { s.front->Owner().AddComponent<GraphicRaycaster>().SetEnabled(false); }, "High"},
        {"order decides, not creation",
         [](Layout& s) { s.front->SetSortingOrder(-1); }, "High"},
        {"later sibling above the earlier one's children",
         [](Layout& s) { s.cover->SetRaycastTarget(false); }, "High"},
        {"child above its parent",
         [](Layout& s) {
             s.cover->SetRaycastTarget(false);
             s.high->SetRaycastTarget(false);
         },
         "LowChild"},
        {"first sibling moved last comes on top",
         [](Layout& s) {
             // Making Panel the last sibling carries its whole subtree above High, so LowChild
             // wins although High is still a raycast target.
             s.cover->SetRaycastTarget(false);
             s.panel->GetTransform().SetAsLastSibling();
         },
         "LowChild"},
        {"group that does not block passes its tree",
         [](Layout& s) {
             s.cover->SetRaycastTarget(false);
             s.high->SetRaycastTarget(false);
             // The group sits on Low and takes both Low and LowChild out of the hit test, which
             // leaves their parent Panel, outside the group.
             s.low->Owner().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
         },
         "Panel"},
        {"nested canvas with its own order rises above the front canvas",
         [](Layout& s) {
             // Order 10 counts because sorting is overridden, so this subtree beats Front at 5.
             // The next case sets 10 without the override, and Cover stays on top.
             auto& nested = s.low->Owner().AddComponent<Canvas>();
             nested.SetOverrideSorting(true);
             nested.SetSortingOrder(10);
         },
         "LowChild"},
        {"nested canvas without override keeps the root's order",
         [](Layout& s) { s.low->Owner().AddComponent<Canvas>().SetSortingOrder(10); }, "Cover"},
        {"a mask clips its children", [](Layout& s) {
             s.cover->SetRaycastTarget(false);
             s.high->SetRaycastTarget(false);
             s.lowChild->Owner().AddComponent<RectMask2D>();
             s.lowChild->GetRectTransform()->SetSizeDelta({10, 10});
         }, "Low"},
        {"text is a target too", [](Layout& s) {
             s.cover->SetRaycastTarget(false);
             // The Text shares High's object while the Image there is switched off, so the
             // expected name can only come from the Text.
             s.high->Owner().AddComponent<Text>();
             s.high->SetRaycastTarget(false);
         }, "High"},
    };
    for (const Case& c : cases) {
        Runtime rt;
        Layout s;
        c.change(s);
        EXPECT_EQ(TopAt({180, 180}), c.expected) << c.what;
    }
}

TEST(HitTest, EdgesAndEmptySpace) {
    Runtime rt;
    Layout s;
    EXPECT_EQ(TopAt({100, 100}), "Cover");   // the lower-left edge belongs to the rectangle
    // At x = 300 the point has just left Cover, High and Low, so Panel, spanning 50..450, is what
    // remains.
    EXPECT_EQ(TopAt({300, 180}), "Panel");   // the right edge does not
    EXPECT_EQ(TopAt({60, 60}), "Panel");
    EXPECT_EQ(TopAt({700, 1300}), "none");
    std::vector<RaycastResult> all;
    EventSystem::Get().RaycastAll({180, 180}, all);
    std::vector<std::string> names;
    for (const auto& r : all) names.push_back(r.Object->Name());
    // Front comes first with order 5. Within Back the later sibling High precedes Panel's subtree,
    // and there each child precedes its parent.
    EXPECT_EQ(names, (std::vector<std::string>{"Cover", "High", "LowChild", "Low", "Panel"}));
}

TEST(HitTest, CameraCanvasUsesItsCamera) {
    Runtime rt;
    SceneObject* camObj = SceneObject::Create("UICamera");
    camObj->GetTransform().SetPosition({5, 5, -100});
    auto& cam = camObj->AddComponent<Camera>();
    cam.SetFieldOfView(50);
    Canvas& canvas = MakeCanvas("World");
    canvas.SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&cam);
    MakeImage("Button", canvas.Owner(), {300, 600, 120, 80});
    // The button spans x 300..420 and y 600..680 in screen pixels, so 310 hits and 425 misses by
    // five.
    EXPECT_EQ(TopAt({310, 610}), "Button");
    EXPECT_EQ(TopAt({425, 610}), "none");
    std::vector<RaycastResult> hits;
    EventSystem::Get().RaycastAll({310, 610}, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].EventCamera.Get(), &cam);
    EXPECT_NEAR(hits[0].Distance, 100.0f, 5.0f);
}

TEST(HitTest, ObjectsWaitingForDestructionAreNotHit) {
    Runtime rt;
    Layout s;
    SceneObject::Destroy(&s.cover->Owner());
    // Destroy only queues the object. It must stop taking hits at once, before the Tick that
    // carries the destruction out.
    EXPECT_EQ(TopAt({180, 180}), "High");
    rt.Tick(1.0f / 60);
    EXPECT_EQ(TopAt({180, 180}), "High");
}
