/*
 * Checks the camera's projections, viewports, rays, visibility test, matrices and main camera
 * lookup against values worked out by hand or against one another. Each camera test first creates
 * a local Runtime, then places its cameras through one helper. Expected pixels rest on a 720 by
 * 1320 screen with its origin at the bottom left, and the z of a screen point is its depth in
 * front of the camera.
 */
#include "engine/core/Error.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Needs a live Runtime. Both the orthographic size and the field of view are set whatever the
// mode, so a test can switch projection later and still know the numbers. The reference is good
// until the camera's object is destroyed.
Camera& MakeCamera(bool ortho, Vec3 pos, Vec3 euler) {
    SceneObject* o = SceneObject::Create("Camera");
    o->GetTransform().SetPosition(pos);
    o->GetTransform().SetEulerAngles(euler);
    Camera& c = o->AddComponent<Camera>();
    c.SetOrthographic(ortho);
    c.SetOrthographicSize(10);
    c.SetFieldOfView(40);
    return c;
}

}  // namespace

TEST(Camera, KnownProjectionsOnThePortraitScreen) {
    Runtime rt;
    // The pixel values below hold only for this size, so a different one stops the test here.
    ASSERT_EQ(Screen::Width(), 720);
    ASSERT_EQ(Screen::Height(), 1320);
    Camera& ortho = MakeCamera(true, {0, 0, 0}, {0, 0, 0});
    // The size of 10 is half the view's height; the aspect makes half its width 10 * 720 / 1320,
    // about 5.45.
    float halfW = 10.0f * 720.0f / 1320.0f;
    ExpectNear(ortho.WorldToScreenPoint({0, 0, 7}), {360, 660, 7}, 1e-3f, "centre");
    ExpectNear(ortho.WorldToScreenPoint({halfW, 10, 3}), {720, 1320, 3}, 1e-2f, "top right");
    ExpectNear(ortho.WorldToScreenPoint({-halfW, -10, 3}), {0, 0, 3}, 1e-2f, "bottom left");

    Camera& persp = MakeCamera(false, {0, 0, 0}, {0, 0, 0});
    // Half of the 40 degree vertical field of view: at depth 5 the top edge is 5 * tan(20°), about
    // 1.82 up.
    float top = 5.0f * std::tan(20.0f * Mathf::Deg2Rad);
    ExpectNear(persp.WorldToScreenPoint({0, top, 5}), {360, 1320, 5}, 1e-2f, "top edge at depth 5");
    // Twice the depth doubles the visible height, so -2 * top at depth 10 lies exactly on the
    // bottom edge.
    ExpectNear(persp.WorldToScreenPoint({0, -top * 2, 10}), {360, 0, 10}, 1e-2f, "bottom edge at depth 10");

    // Looking straight down (the game's table camera): world +x is screen right, +z is screen up.
    Camera& down = MakeCamera(true, {0, 20, 0}, {90, 0, 0});
    // The camera is 20 above the origin and looks down, so the depth is 20.
    ExpectNear(down.WorldToScreenPoint({0, 0, 0}), {360, 660, 20}, 1e-2f, "below the camera");
    Vec3 right = down.WorldToScreenPoint({1, 0, 0}), up = down.WorldToScreenPoint({0, 0, 1});
    EXPECT_GT(right.x, 360.0f);
    EXPECT_NEAR(right.y, 660.0f, 1e-2f);
    EXPECT_GT(up.y, 660.0f);
    EXPECT_NEAR(up.x, 360.0f, 1e-2f);
}

TEST(Camera, WorldScreenRoundTripsForBothProjections) {
    Runtime rt;
    struct Case {
        bool ortho;
        Vec3 pos, euler;
        Rect viewport;
    };
    const Case cases[] = {
        {true, {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}},
        {false, {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}},
        {true, {0, 20, -3}, {90, 0, 0}, {0, 0, 1, 1}},
        {false, {0, 25, -12}, {65, 0, 0}, {0, 0, 1, 1}},
        {false, {3, -2, 1}, {10, 30, 15}, {0.25f, 0.1f, 0.5f, 0.8f}},
        {true, {-4, 6, 2}, {-20, 170, 5}, {0.5f, 0, 0.5f, 1}},
    };
    const Vec3 points[] = {{0, 0, 0}, {1.5f, -0.5f, 2}, {-4.15f, 0.5f, 8.15f}, {4.15f, 0.5f, -8.15f}};
    int i = 0;
    for (const Case& c : cases) {
        Camera& cam = MakeCamera(c.ortho, c.pos, c.euler);
        cam.SetViewport(c.viewport);
        for (Vec3 p : points) {
            Vec3 s = cam.WorldToScreenPoint(p);
            if (s.z <= cam.NearClipPlane()) continue;  // behind the camera: no round trip
            ExpectNear(cam.ScreenToWorldPoint(s), p, 2e-3f, "world round trip, case " + std::to_string(i));
        }
        // Some of these lie outside the smaller viewports: one starts at 0.25 * 720 = 180, well
        // right of x = 0. The mapping has to invert there too.
        const Vec3 screens[] = {{0, 0, 5}, {360, 660, 12}, {719, 1319, 30}, {100.5f, 900.25f, 0.5f}};
        for (Vec3 s : screens)
            ExpectNear(cam.WorldToScreenPoint(cam.ScreenToWorldPoint(s)), s, 2e-2f,
                       "screen round trip, case " + std::to_string(i));
        ++i;
    }
}

TEST(Camera, AViewportReachingPastItsTargetIsClippedToIt) {
    Runtime rt;
    Camera& cam = MakeCamera(false, {0, 0, -10}, {0, 0, 0});
    const struct {
        Rect Viewport;
        Rect InTarget;  // in a 200 x 100 target
    } cases[] = {
        {{0, 0, 1, 1}, {0, 0, 200, 100}},
        {{-0.5f, 0, 1, 1}, {0, 0, 100, 100}},
        {{0.5f, 0.5f, 1, 1}, {100, 50, 100, 50}},
        {{-1, -1, 3, 3}, {0, 0, 200, 100}},
        {{1.5f, 0, 1, 1}, {200, 0, 0, 100}},
    };
    // For example, x = -0.5 with width 1 covers -100 to 100 of a 200 wide target and is cut to 0
    // to 100. A viewport wholly past the right edge ends up with zero width at 200.
    for (const auto& c : cases) {
        cam.SetViewport(c.Viewport);
        EXPECT_EQ(cam.PixelRectIn(200, 100), c.InTarget) << c.Viewport.x << ", " << c.Viewport.y;
        const Rect screen = cam.PixelRect();
        // Scaled from 720 to 200 so the two right edges compare: 360 / 720 * 200 = 100.
        EXPECT_FLOAT_EQ(screen.XMax() / 720.0f * 200.0f, c.InTarget.XMax()) << "the screen clips the same way";
    }
}

TEST(Camera, ViewportAndRays) {
    Runtime rt;
    Camera& cam = MakeCamera(false, {0, 0, -10}, {0, 0, 0});
    cam.SetViewport({0.5f, 0, 0.5f, 1});
    Rect px = cam.PixelRect();
    EXPECT_FLOAT_EQ(px.x, 360.0f);
    EXPECT_FLOAT_EQ(px.width, 360.0f);
    // The aspect follows the viewport, not the whole screen: 360 / 1320, half of 720 / 1320.
    EXPECT_NEAR(cam.Aspect(), 360.0f / 1320.0f, 1e-6f);
    // The right half starts at 360 and is 360 wide, so its centre is 360 + 180 = 540.
    ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {540, 660, 10}, 1e-3f, "centre of the right half");

    Ray ray = cam.ScreenPointToRay({540, 660});
    ExpectNear(ray.Direction, {0, 0, 1}, 1e-5f, "straight ahead");
    Vec3 hit = cam.ScreenToWorldPoint({600, 800, 10});
    Ray through = cam.ScreenPointToRay({600, 800});
    // Going that distance along the ray lands on the point only if the direction has unit length
    // and the ray really passes through it.
    Vec3 along = through.GetPoint(Vec3::Distance(through.Origin, hit));
    ExpectNear(along, hit, 1e-3f, "ray passes through the screen point at every depth");

    cam.SetOrthographic(true);
    // The same off-centre pixel as before, where a perspective ray would be tilted.
    Ray flat = cam.ScreenPointToRay({600, 800});
    ExpectNear(flat.Direction, {0, 0, 1}, 1e-6f, "orthographic rays are parallel");
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Runtime rt;
    EXPECT_EQ(Camera::Main(), nullptr);
    // Never tagged, so it must not become the main camera even when it is the only one enabled.
    Camera& ui = MakeCamera(true, {}, {});
    Camera& a = MakeCamera(false, {}, {});
    Camera& b = MakeCamera(false, {}, {});
    a.Owner().SetTag("MainCamera");
    b.Owner().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &a);
    a.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &b);
    // Deactivating the object has to count the same as disabling the camera itself.
    b.Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    a.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &a);
    // b is on an inactive object and so is not listed, which leaves ui and a.
    EXPECT_EQ(Camera::AllCameras().size(), 2u);
    SceneObject::DestroyNow(&a.Owner());
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllCameras(), std::vector<Camera*>{&ui});
}

TEST(Screen, RejectsEmptySizes) {
    EXPECT_THROW(Screen::SetSize(0, 100), ArgumentOutOfRangeError);
    EXPECT_THROW(Screen::SetSize(100, -1), ArgumentOutOfRangeError);
    // A rejected size must leave the old one in place.
    EXPECT_EQ(Screen::Width(), 720);
}

TEST(Camera, VisibilityOfBoxes) {
    Runtime rt;
    for (bool ortho : {true, false}) {
        Camera& cam = MakeCamera(ortho, {0, 0, 0}, {0, 0, 0});
        struct Case {
            Vec3 center, size;
            bool visible;
        };
        // At depth 10 the orthographic view reaches about 5.45 to the side and the perspective one
        // about 2. A box at x = 60 of width 1 starts at 59.5 and misses both, while one of width
        // 120 starts at 0 and reaches in.
        const Case cases[] = {
            {{0, 0, 10}, {1, 1, 1}, true},
            {{0, 0, -10}, {1, 1, 1}, false},     // behind
            {{0, 0, 2000}, {1, 1, 1}, false},    // beyond the far plane
            {{0, 0, -1}, {1, 1, 4}, true},       // reaching through the near plane
            {{60, 0, 10}, {1, 1, 1}, false},     // far to the side
            {{60, 0, 10}, {120, 1, 1}, true},    // wide enough to reach in
        };
        for (const Case& c : cases)
            EXPECT_EQ(cam.IsVisible(Bounds(c.center, c.size)), c.visible)
                << (ortho ? "orthographic " : "perspective ") << c.center.x << "," << c.center.z;
    }
}

TEST(Camera, MatricesAgreeWithTheProjection) {
    Runtime rt;
    for (bool ortho : {true, false}) {
        Camera& cam = MakeCamera(ortho, {1, 12, -6}, {60, 10, 0});
        // The vector is multiplied on the right, so the world to camera matrix applies first and
        // the projection second.
        Mat4 clip = cam.ProjectionMatrix() * cam.WorldToCameraMatrix();
        for (Vec3 p : {Vec3{0, 0, 0}, Vec3{2, 1, 3}, Vec3{-3, 0.5f, -2}}) {
            Vec4 c = clip * Vec4(p, 1.0f);
            Vec3 v = cam.WorldToViewportPoint(p);
            // Dividing by w gives -1 to 1 across the view, and (n + 1) / 2 turns that into the
            // viewport's 0 to 1: the centre, 0, becomes 0.5.
            EXPECT_NEAR((c.x / c.w + 1) * 0.5f, v.x, 1e-4f);
            EXPECT_NEAR((c.y / c.w + 1) * 0.5f, v.y, 1e-4f);
        }
    }
}
