/*
 * Checks where anchors, offsets and pivots place a rectangle, and how a root canvas fits the
 * screen or a camera's view. The rectangle tests build a 400 × 300 parent with 40 × 20 children,
 * then read the world corners back into the parent's space for comparison. The canvas tests change
 * the screen size or camera, call Refresh and check size, scale and corners. Most expected values
 * allow a small tolerance, since they pass through float matrices.
 */
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct Preset {
    const char* name;
    Vec2 min, max;
    Rect expected;  // xMin, yMin, width, height in the parent's space
};

// With no parent rectangle to stretch against, the size delta is the size itself. The pivot is in
// the centre, so the local rectangle runs from (-200, -150) to (200, 150).
RectTransform& MakeParent() {
    SceneObject* p = SceneObject::Create("Parent");
    auto& rt = p->AddComponent<RectTransform>();
    rt.SetSizeDelta({400, 300});
    return rt;
}

// Size delta is added to the span between the anchors, and the anchored position runs from the
// anchor point to the pivot. TopLeft: (-200, 150) + (10, 6) puts the pivot at (-190, 156), and
// half of 40 × 20 less gives the corner (-210, 146). TopStretch spans the parent, so its width is
// 400 + 40 = 440.
RectTransform& MakeChild(RectTransform& parent, Vec2 min, Vec2 max) {
    SceneObject* c = SceneObject::Create("Child", &parent.GetTransform());
    auto& rt = c->AddComponent<RectTransform>();
    rt.SetAnchors(min, max);
    rt.SetSizeDelta({40, 20});
    rt.SetAnchoredPosition({10, 6});
    return rt;
}

// The child must have a parent rectangle, as ParentRect is dereferenced unchecked. Going through
// world space and back cancels the parent's position and scale, and two opposite corners are
// enough while nothing is rotated.
Rect InParent(const RectTransform& rt) {
    auto c = rt.WorldCorners();
    Mat4 toParent = rt.ParentRect()->GetTransform().WorldToLocal();
    Vec3 lo = toParent.MultiplyPoint(c[0]), hi = toParent.MultiplyPoint(c[2]);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void ExpectRect(Rect got, Rect want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

}  // namespace

TEST(RectTransform, AnchorPresetsPlaceTheRectangle) {
    Runtime rt;
    // A 400 × 300 parent centred on its pivot; children of size delta 40 × 20 at anchored (10, 6).
    const Preset presets[] = {
        {"TopLeft", {0, 1}, {0, 1}, {-210, 146, 40, 20}},
        {"TopCenter", {0.5f, 1}, {0.5f, 1}, {-10, 146, 40, 20}},
        {"TopRight", {1, 1}, {1, 1}, {190, 146, 40, 20}},
        {"TopStretch", {0, 1}, {1, 1}, {-210, 146, 440, 20}},
        {"MiddleLeft", {0, 0.5f}, {0, 0.5f}, {-210, -4, 40, 20}},
        {"MiddleCenter", {0.5f, 0.5f}, {0.5f, 0.5f}, {-10, -4, 40, 20}},
        {"MiddleRight", {1, 0.5f}, {1, 0.5f}, {190, -4, 40, 20}},
        {"MiddleStretch", {0, 0.5f}, {1, 0.5f}, {-210, -4, 440, 20}},
        {"BottomLeft", {0, 0}, {0, 0}, {-210, -154, 40, 20}},
        {"BottomCenter", {0.5f, 0}, {0.5f, 0}, {-10, -154, 40, 20}},
        {"BottomRight", {1, 0}, {1, 0}, {190, -154, 40, 20}},
        {"BottomStretch", {0, 0}, {1, 0}, {-210, -154, 440, 20}},
        {"StretchLeft", {0, 0}, {0, 1}, {-210, -154, 40, 320}},
        {"StretchCenter", {0.5f, 0}, {0.5f, 1}, {-10, -154, 40, 320}},
        {"StretchRight", {1, 0}, {1, 1}, {190, -154, 40, 320}},
        {"StretchFill", {0, 0}, {1, 1}, {-210, -154, 440, 320}},
    };
    RectTransform& parent = MakeParent();
    // Shift and scale must not alter the values in the parent's space, only the world corners
    // checked further down.
    parent.GetTransform().SetPosition({1000, 500, 0});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    for (const Preset& p : presets) {
        RectTransform& child = MakeChild(parent, p.min, p.max);
        ExpectRect(InParent(child), p.expected, p.name);
        EXPECT_EQ(child.AnchoredPosition(), Vec2(10, 6)) << p.name;
        // World corners: lower-left, upper-left, upper-right, lower-right, through the parent's placement.
        auto w = child.WorldCorners();
        // For TopLeft this is 1000 + 2 × -210 = 580, and the upper edge below is 500 + 2 × (146 +
        // 20) = 832.
        EXPECT_NEAR(w[0].x, 1000 + 2 * p.expected.x, 1e-2f) << p.name;
        EXPECT_NEAR(w[1].y, 500 + 2 * p.expected.YMax(), 1e-2f) << p.name;
        EXPECT_NEAR(w[2].x, 1000 + 2 * p.expected.XMax(), 1e-2f) << p.name;
        EXPECT_NEAR(w[3].y, 500 + 2 * p.expected.y, 1e-2f) << p.name;
    }
}

TEST(RectTransform, ResizingTheParentKeepsAnchoredPositions) {
    Runtime rt;
    RectTransform& parent = MakeParent();
    RectTransform& corner = MakeChild(parent, {1, 1}, {1, 1});
    RectTransform& fill = MakeChild(parent, {0, 0}, {1, 1});
    RectTransform& inner = MakeChild(fill, {1, 0}, {1, 0});
    // Resized after the children were placed, with no refresh call, so the checks below need the
    // rectangles to follow on their own.
    parent.SetSizeDelta({600, 100});
    // The corner is now at (300, 50); adding (10, 6) and taking off half the size (20, 10) gives
    // (290, 46).
    ExpectRect(InParent(corner), {290, 46, 40, 20}, "top right follows the corner");
    ExpectRect(InParent(fill), {-310, -54, 640, 120}, "stretch grows");
    // The stretched parent is 640 × 120, so its lower-right corner is (320, -60) in its own space.
    // Adding (10, 6) and taking off (20, 10) gives (310, -64).
    ExpectRect(InParent(inner), {310, -64, 40, 20}, "grandchild follows its stretched parent");
    EXPECT_EQ(inner.AnchoredPosition(), Vec2(10, 6));

    // Changing the pivot keeps the anchored position, so the rectangle moves.
    corner.SetPivot({0, 0});
    // The pivot point stays at (310, 56). It was the centre and is now the lower-left corner, so
    // the rectangle shifts by (20, 10).
    ExpectRect(InParent(corner), {310, 56, 40, 20}, "pivot at the lower-left corner");
}

TEST(RectTransform, OffsetsStretchAndMovingTheTransform) {
    Runtime rt;
    RectTransform& parent = MakeParent();
    RectTransform& child = MakeChild(parent, {0, 0}, {1, 1});
    // Paddings top 10, bottom 20, left 30, right 40.
    child.SetOffsetMin({30, 20});
    // The maximum offset is measured from the upper-right anchor, so insets on the right and top
    // are negative.
    child.SetOffsetMax({-40, -10});
    EXPECT_EQ(child.OffsetMin(), Vec2(30, 20));
    EXPECT_EQ(child.OffsetMax(), Vec2(-40, -10));
    ExpectRect(InParent(child), {-170, -130, 330, 270}, "inset by the paddings");
    // Size delta is the maximum offset less the minimum: -40 - 30 = -70 and -10 - 20 = -30. The
    // size is then 400 - 70 = 330 by 300 - 30 = 270.
    EXPECT_EQ(child.SizeDelta(), Vec2(-70, -30));

    // Whoever moves the Transform moves the anchored position.
    child.GetTransform().SetLocalPosition({100, 50, 0});
    // The two values are equal because the anchors span the whole parent, which puts the anchor
    // point on the parent's pivot, the origin of local positions.
    EXPECT_EQ(child.AnchoredPosition(), Vec2(100, 50));

    child.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(child.GetRect().width, 100, 1e-4f);
    // The anchors still span 400, so a width of 100 needs a delta of 100 - 400 = -300.
    EXPECT_NEAR(child.SizeDelta().x, -300, 1e-4f);
}

TEST(Canvas, ScalesToTheScreenAgainstItsReferenceResolution) {
    Runtime rt;
    struct Case {
        int w, h;
        // 0 scales by width, 1 by height, against 720 × 1320. At 1080 × 1320, width gives 1.5 and
        // a canvas of 720 × 880, while height gives 1. Halfway, the two ratios are blended by
        // geometric mean: 360 / 720 = 0.5 and 1320 / 1320 = 1 give the square root of 0.5.
        float match;
        float scale;
        Vec2 size;
    };
    const Case cases[] = {
        {720, 1320, 0, 1, {720, 1320}},
        {1440, 2640, 0, 2, {720, 1320}},
        {1080, 1320, 0, 1.5f, {720, 880}},
        {1080, 1320, 1, 1, {1080, 1320}},
        {360, 1320, 0.5f, std::sqrt(0.5f), {360 / std::sqrt(0.5f), 1320 / std::sqrt(0.5f)}},
    };
    Canvas& canvas = UiTest::MakeCanvas("UI");
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        canvas.SetMatchWidthOrHeight(c.match);
        // No Tick runs in this test, so the new screen size and match value are applied by hand.
        canvas.Refresh();
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f) << c.w << "x" << c.h;
        Rect r = canvas.GetComponent<RectTransform>()->GetRect();
        EXPECT_NEAR(r.width, c.size.x, 1e-2f);
        EXPECT_NEAR(r.height, c.size.y, 1e-2f);
        // Overlay world units are screen pixels: the canvas covers the screen exactly.
        auto corners = canvas.GetComponent<RectTransform>()->WorldCorners();
        EXPECT_NEAR(corners[0].x, 0, 1e-2f);
        EXPECT_NEAR(corners[2].x, static_cast<float>(c.w), 1e-2f);
        EXPECT_NEAR(corners[2].y, static_cast<float>(c.h), 1e-2f);
    }
    // The size is set through static calls, not on this test's runtime, so it is put back for
    // later tests. The checks above are EXPECTs, which don't leave the function early and skip
    // this.
    Screen::ResetSize();
}

TEST(Canvas, CameraCanvasFillsTheCameraView) {
    Runtime rt;
    for (bool ortho : {true, false}) {
        SceneObject* camObj = SceneObject::Create("UICamera");
        camObj->GetTransform().SetPosition({0, 0, -50});
        auto& cam = camObj->AddComponent<Camera>();
        cam.SetOrthographic(ortho);
        // Half the view height is 6.6 units, so 1320 pixels cover 13.2 units, or 100 pixels per
        // unit. This matters only to the orthographic pass.
        cam.SetOrthographicSize(6.6f);
        Canvas& canvas = UiTest::MakeCanvas("UI");
        canvas.SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
        canvas.SetWorldCamera(&cam);
        canvas.SetPlaneDistance(50);
        canvas.Refresh();
        auto corners = canvas.GetComponent<RectTransform>()->WorldCorners();
        // Projecting the canvas corners back through the camera must give the screen's corners in
        // both projections, with z as the plane distance.
        Vec3 ll = cam.WorldToScreenPoint(corners[0]), ur = cam.WorldToScreenPoint(corners[2]);
        EXPECT_NEAR(ll.x, 0, 0.05f);
        EXPECT_NEAR(ll.y, 0, 0.05f);
        EXPECT_NEAR(ur.x, 720, 0.05f);
        EXPECT_NEAR(ur.y, 1320, 0.05f);
        EXPECT_NEAR(ll.z, 50, 1e-3f);

        // A point on screen maps back onto the canvas plane at the same place.
        SceneObject& box = UiTest::MakeRect("Box", canvas.Owner(), {100, 200, 50, 50});
        auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*box.GetComponent<RectTransform>(),
                                                                              {110, 230}, &cam);
        // The result is empty when the point can't be mapped, so this stops the test before the
        // dereferences. The expected point is measured from the box's lower-left corner: 110 - 100
        // = 10 and 230 - 200 = 30.
        ASSERT_TRUE(local.has_value());
        EXPECT_NEAR(local->x, 10, 0.05f);
        EXPECT_NEAR(local->y, 30, 0.05f);
    }
}

TEST(Canvas, ACameraBelowItsOwnCanvasIsReportedNotFollowed) {
    Runtime rt;
    TestSupport::LogCapture log;
    Canvas& canvas = UiTest::MakeCanvas("UI");
    // The camera is a child of the canvas, so a canvas placed in front of it would carry the
    // camera along and could never settle.
    SceneObject* camObj = SceneObject::Create("UICamera", &canvas.GetTransform());
    auto& cam = camObj->AddComponent<Camera>();
    canvas.SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&cam);
    Vec3 before = canvas.GetTransform().Position();
    canvas.Refresh();
    // The second refresh checks that the error is logged once rather than on each refresh, and
    // that the canvas still hasn't moved.
    canvas.Refresh();
    EXPECT_EQ(canvas.GetTransform().Position(), before);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    // The message has to name the camera's object, so the wrongly placed camera can be found in
    // the scene.
    EXPECT_TRUE(log.Contains("UICamera", LogLevel::Error));
}
