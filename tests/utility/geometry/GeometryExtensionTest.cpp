/*
 * Checks the colour, rectangle, vector, quaternion, camera and UI rectangle helpers, mostly at the
 * inputs where plain arithmetic would give NaN, infinity or a wrong carry. The value helpers are
 * called directly with numbers worked out by hand. Camera and UI tests first create a Runtime,
 * then scene objects with the components they need. The capture test also installs a render hook
 * that paints known pixels, so that the copied rectangle can be checked by position. The hook and
 * the active render texture are shared by the whole program and are cleared at the end.
 */
#include "engine/core/Error.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "utility/geometry/CameraExtension.h"
#include "utility/geometry/ColorExtension.h"
#include "utility/geometry/QuaternionExtension.h"
#include "utility/geometry/RectExtension.h"
#include "utility/geometry/UiRectExtension.h"
#include "utility/geometry/Vector2Extension.h"
#include "utility/geometry/Vector3Extension.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cmath>
#include <limits>

namespace GeometryExtensionTests {

using namespace Orlo::Extension;
using Engine::Color;
using Engine::Rect;

// NaN is unequal even to itself, so the tests look for a defined result such as 0, or use
// std::isnan.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

TEST(ColorExtension, ChannelsAndPackingAreClampedSoNoChannelSpillsIntoAnother) {
    struct Case {
        Color In;
        // One byte per channel, alpha highest and blue lowest. Fractions are cut off, not rounded:
        // 0.5 * 255 = 127.5 gives 0x7f, and 0.25 * 255 = 63.75 gives 0x3f.
        std::uint32_t Argb;
        // Weighted by 255 and not 256: red * 65025 + green * 255 + blue, where 65025 is 255 * 255.
        // Alpha has no part in it.
        int Rgb;
    };
    const Case cases[] = {
        {{1, 0.5f, 0, 1}, 0xffff7f00u, 255 * 65025 + 127 * 255},
        {{0, 1, 0, 1}, 0xff00ff00u, 65025},
        {{0, 0, 1, 0}, 0x000000ffu, 255},
        {{2, -1, 0, 1}, 0xffff0000u, 255 * 65025},        // red over 1 would carry into alpha
        {{0, 0, 3, 5}, 0xff0000ffu, 255},                  // blue over 1 would carry into green
        {{NaN, 0, 0, NaN}, 0x00000000u, 0},                // NaN is 0
        {{Inf, -Inf, 0.25f, 1}, 0xffff003fu, 255 * 65025 + 63},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorExtension::ToArgb32(c.In), c.Argb) << c.In.r << " " << c.In.g << " " << c.In.b << " " << c.In.a;
        EXPECT_EQ(ColorExtension::GetRgbValue(c.In), c.Rgb);
    }
    EXPECT_FLOAT_EQ(ColorExtension::SetR({}, 2).r, 1);
    EXPECT_FLOAT_EQ(ColorExtension::SetA({}, -1).a, 0);
    EXPECT_FLOAT_EQ(ColorExtension::SetG({}, NaN).g, 0);
    // 0x80 is 128, and 128 / 255 is about 0.502.
    const Color from = ColorExtension::FromArgb32(0x80ff0000u);
    EXPECT_FLOAT_EQ(from.r, 1);
    EXPECT_NEAR(from.a, 0.502f, 1e-3f);
}

TEST(ColorExtension, HtmlTextIsCheckedBeforeItIsRead) {
    EXPECT_EQ(ColorExtension::GetHtmlRgb({1, 0.5f, 0, 1}), "#ff7f00");
    EXPECT_EQ(ColorExtension::GetHtmlRgba({1, 0.5f, 0, 0}), "#ff7f0000");
    // Six digits carry no alpha, so the 0.25 of the colour passed in must survive.
    const Color c = ColorExtension::SetHtmlRgb({0, 0, 0, 0.25f}, "#ff7f00");
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_NEAR(c.g, 0.498f, 1e-3f);
    EXPECT_FLOAT_EQ(c.a, 0.25f);
    // A doubled "#" and capital digits are accepted.
    EXPECT_FLOAT_EQ(ColorExtension::SetHtmlRgba({}, "##0000FF80").a, 128 / 255.0f);
    // The first four and the last have the wrong number of digits. The others have the right
    // length but hold a letter beyond f, a sign or a space, which a lenient number parser could
    // let through.
    for (const char* bad : {"", "#", "#ff7f0", "#ff7f000", "#ff7f0g", "#-1ff00", "#ff 7f0", "#ff7f00ff"})
        EXPECT_THROW(ColorExtension::SetHtmlRgb({}, bad), Engine::FormatError) << bad;
    // Here eight digits are required, so the six that SetHtmlRgb takes are refused.
    for (const char* bad : {"#ff7f00", "#ff7f00zz", "#ff7f00ff0"})
        EXPECT_THROW(ColorExtension::SetHtmlRgba({}, bad), Engine::FormatError) << bad;
}

RC_GTEST_PROP(ColorExtension, PackingAndTextRoundTripEveryColourByte, ()) {
    const auto r = *rc::gen::inRange(0, 256), g = *rc::gen::inRange(0, 256), b = *rc::gen::inRange(0, 256);
    const Color c{r / 255.0f, g / 255.0f, b / 255.0f, 1};
    const Color back = ColorExtension::FromArgb32(ColorExtension::ToArgb32(c));
    // Compares packed values rather than the drawn bytes: after the first packing, unpacking and
    // packing again must change nothing.
    RC_ASSERT(ColorExtension::ToArgb32(back) == ColorExtension::ToArgb32(c));
    RC_ASSERT(ColorExtension::GetHtmlRgb(ColorExtension::SetHtmlRgb({}, ColorExtension::GetHtmlRgb(c))) ==
              ColorExtension::GetHtmlRgb(c));
}

TEST(ColorExtension, HsvRoundTripsAndNormalizeKeepsBlackBlack) {
    const Color c{0.2f, 0.6f, 0.4f, 0.5f};
    // Hue, saturation and value carry no alpha, so it has to come from the colour passed in, as
    // the 0.5 below checks.
    const Color back = ColorExtension::SetHsv(c, ColorExtension::GetH(c), ColorExtension::GetS(c), ColorExtension::GetV(c));
    EXPECT_NEAR(back.r, c.r, 1e-5f);
    EXPECT_NEAR(back.g, c.g, 1e-5f);
    EXPECT_NEAR(back.b, c.b, 1e-5f);
    EXPECT_FLOAT_EQ(back.a, 0.5f);
    // Black has length 0, so dividing by it would give NaN.
    const Color black = ColorExtension::Normalize({0, 0, 0, 1});
    EXPECT_EQ(black, (Color{0, 0, 0, 1}));
    // The length is taken over red, green and blue: 3, 0, 4 gives 5, and 4 / 5 = 0.8. Counting
    // alpha as well would give about 0.784.
    EXPECT_NEAR(ColorExtension::Normalize({3, 0, 4, 1}).b, 0.8f, 1e-6f);
    const Color h = ColorExtension::SetH(c, NaN);
    EXPECT_FALSE(std::isnan(h.r) || std::isnan(h.g) || std::isnan(h.b));
}

TEST(RectExtension, SplitsFollowTheirRulesAndRefuseZeroOrNaNDivisors) {
    const Rect r{10, 20, 100, 50};
    // Cells of 30 by 10 fit three to a row in a width of 100. Index 4 is therefore column 1 of row
    // 1, at x = 10 + 30 and y = 20 + 10.
    EXPECT_EQ(RectExtension::SplitGrid(r, 30, 10, 4), (Rect{40, 30, 30, 10}));
    EXPECT_EQ(RectExtension::SplitGrid({0, 0, 10, 10}, 30, 10, 1), (Rect{0, 10, 30, 10}));  // one column at least
    EXPECT_EQ(RectExtension::SplitHorizontal(r, 1, 4), (Rect{35, 20, 25, 50}));
    EXPECT_EQ(RectExtension::SplitVertical(r, 1, 5), (Rect{10, 30, 100, 10}));
    // Takes a column count and a row height: 100 / 4 gives columns 25 wide, and index 5 is column
    // 1 of row 1, at x = 10 + 25 and y = 20 + 8.
    EXPECT_EQ(RectExtension::SplitTableGrid(r, 4, 8, 5), (Rect{35, 28, 25, 8}));
    // The margin goes on each side, so width and height grow by twice 5.
    EXPECT_EQ(RectExtension::Expand(r, 5), (Rect{5, 15, 110, 60}));
    EXPECT_EQ(RectExtension::SetCenter(r, 0, 0), (Rect{-50, -25, 100, 50}));
    EXPECT_THROW(RectExtension::SplitHorizontal(r, 0, 0), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(RectExtension::SplitVertical(r, 0, -2), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(RectExtension::SplitTableGrid(r, 0, 8, 1), Engine::ArgumentOutOfRangeError);
    // Infinity is refused along with zero, negative numbers and NaN, so a test for "not above 0"
    // alone is not enough.
    for (float bad : {0.0f, -1.0f, NaN, Inf}) {
        EXPECT_THROW(RectExtension::SplitGrid(r, bad, 10, 1), Engine::ArgumentOutOfRangeError) << bad;
        EXPECT_THROW(RectExtension::SplitGrid(r, 10, bad, 1), Engine::ArgumentOutOfRangeError) << bad;
    }
}

TEST(VectorExtension, DistancesAreDefinedForDegenerateLines) {
    EXPECT_FLOAT_EQ(Vector2Extension::Distance2Line({0, 3}, {-1, 0}, {1, 0}), 3);
    EXPECT_FLOAT_EQ(Vector2Extension::Distance2Line({3, 4}, {0, 0}, {0, 0}), 5);  // no line: to the point
    // The expected 3 leaves z out; with the 9 counted, the distance would be about 9.49.
    EXPECT_FLOAT_EQ(Vector3Extension::Distance2Line({0, 3, 9}, {-1, 0, 0}, {1, 0, 0}), 3);
    EXPECT_FLOAT_EQ(Vector3Extension::Distance2Line({5, 0, 0}, {0, 0, 0}, {1, 0, 0}), 4);  // beyond the end
    EXPECT_FLOAT_EQ(Vector3Extension::Distance2Line({3, 4, 0}, {0, 0, 0}, {0, 0, 0}), 5);
    // Positive angles are in degrees and turn from the x axis towards the y axis.
    const Engine::Vec2 turned = Vector2Extension::Rotate({1, 0}, {0, 0}, 90);
    EXPECT_NEAR(turned.x, 0, 1e-6f);
    EXPECT_NEAR(turned.y, 1, 1e-6f);
    const Engine::Vec3 clamped = Vector3Extension::Clamp01({NaN, 2, -1});
    EXPECT_EQ(clamped, (Engine::Vec3{0, 1, 0}));
}

TEST(QuaternionExtension, ExpAndPowAreDefinedWithoutAVectorPart) {
    // With no vector part there is no axis to normalise, and the result is just e to the power of
    // w.
    const Engine::Quat e = QuaternionExtension::Exp({0, 0, 0, 1});
    EXPECT_FLOAT_EQ(e.w, std::exp(1.0f));
    EXPECT_FLOAT_EQ(e.x, 0);
    const Engine::Quat zero = QuaternionExtension::Pow({0, 0, 0, 0}, 2);
    EXPECT_FLOAT_EQ(QuaternionExtension::Magnitude(zero), 0);
    const Engine::Quat q = Engine::Quat::AngleAxis(60, {0, 0, 1});
    // A power scales the rotation angle, so 0.5 turns 60 degrees into 30.
    const Engine::Quat half = QuaternionExtension::Pow(q, 0.5f);
    const Engine::Quat expect = Engine::Quat::AngleAxis(30, {0, 0, 1});
    EXPECT_NEAR(half.z, expect.z, 1e-5f);
    EXPECT_NEAR(half.w, expect.w, 1e-5f);
}

TEST(CameraExtension, SizesAreZeroRatherThanNaNWhenTheCameraCannotSay) {
    // Made before the first scene object and kept to the end of the test, though nothing names it
    // again.
    Engine::Runtime runtime;
    auto& cam = Engine::SceneObject::Create("Cam")->AddComponent<Engine::Camera>();
    cam.SetOrthographic(true);
    cam.SetOrthographicSize(5);
    const float perPixel = CameraExtension::UnitsPerPixel(cam);
    EXPECT_GT(perPixel, 0);
    EXPECT_NEAR(perPixel * CameraExtension::PixelsPerUnit(cam), 1, 1e-5f);
    // The two size conversions undo each other only at the same clip plane distance, here 1.
    EXPECT_NEAR(CameraExtension::WorldToScreenSize(cam, CameraExtension::ScreenToWorldSize(cam, 64, 1), 1), 64, 1e-3f);
    // Zero height makes a pixel zero units wide, and its reciprocal would be infinite; the helpers
    // answer 0 instead.
    cam.SetOrthographicSize(0);
    EXPECT_EQ(CameraExtension::PixelsPerUnit(cam), 0);
    EXPECT_EQ(CameraExtension::WorldToScreenSize(cam, 3, 1), 0);
    cam.SetOrthographic(false);
    cam.SetFieldOfView(60);
    EXPECT_EQ(CameraExtension::WorldToScreenSize(cam, 3, 0), 0);  // clip plane 0
    cam.SetFieldOfView(NaN);
    EXPECT_EQ(CameraExtension::ScreenToWorldSize(cam, 3, 1), 0);
    // The parameters divide far by near, so a near plane of 0 has to be caught.
    cam.SetNearClipPlane(0);
    EXPECT_EQ(CameraExtension::GetZBufferParams(cam)[0], 0);
    cam.SetNearClipPlane(0.5);
    cam.SetFarClipPlane(100);
    // Far over near is 100 / 0.5 = 200. With the flag set, the last entry is 1 / far = 0.01.
    EXPECT_DOUBLE_EQ(CameraExtension::GetZBufferParams(cam)[1], 200);
    EXPECT_DOUBLE_EQ(CameraExtension::GetZBufferParams(cam, true)[3], 0.01);
}

TEST(UiRectExtension, StretchOffsetsFollowTheirSigns) {
    Engine::Runtime runtime;
    Engine::SceneObject* parent = Engine::SceneObject::Create("Parent");
    parent->AddComponent<Engine::RectTransform>().SetSizeDelta({200, 100});
    Engine::SceneObject* o = Engine::SceneObject::Create("Child", &parent->GetTransform());
    auto& r = o->AddComponent<Engine::RectTransform>();
    UiRectExtension::SetAnchor(r, AnchorType::StretchFill);
    // The order is top, bottom, left, right. Top and right are stored negated in OffsetMax, as
    // insets from the parent's upper right corner. The size left is 200 - 30 - 40 = 130 by 100 -
    // 20 - 10 = 70.
    UiRectExtension::SetStretch(r, 10, 20, 30, 40);
    EXPECT_EQ(r.OffsetMin(), (Engine::Vec2{30, 20}));
    EXPECT_EQ(r.OffsetMax(), (Engine::Vec2{-40, -10}));
    EXPECT_EQ(UiRectExtension::GetSize(r), (Engine::Vec2{130, 70}));
    // Unlike SetStretch, this stores the number with its sign unchanged, so 40 reaches beyond the
    // parent's right edge.
    UiRectExtension::SetRight(r, 40);
    EXPECT_EQ(r.OffsetMax().x, 40);
    UiRectExtension::SetAnchor(r, AnchorType::TopRight);
    EXPECT_EQ(r.AnchorMin(), (Engine::Vec2{1, 1}));
    // A value outside the enum leaves the anchors of the previous call in place.
    UiRectExtension::SetAnchor(r, static_cast<AnchorType>(99));
    EXPECT_EQ(r.AnchorMax(), (Engine::Vec2{1, 1}));
}

}  // namespace GeometryExtensionTests

namespace GeometryExtensionTests {

/// Draws a picture where each pixel tells its place: red = x, green = y (mod 256).
struct PlaceHook {
    PlaceHook() {
        // The hook holds a pointer to this object, so it must be removed before the object goes,
        // which the destructor does. A copied or moved object would not be the one counting.
        Engine::RenderTexture::SetRenderHook([this](const Engine::Camera&, Engine::RenderTexture& target) {
            ++Renders;
            Size = {static_cast<float>(target.Width()), static_cast<float>(target.Height())};
            // The constant blue of 0.5 marks a pixel as painted, which tells it apart from the
            // black outside the picture.
            for (int y = 0; y < target.Height(); ++y)
                for (int x = 0; x < target.Width(); ++x)
                    target.Pixels().SetPixel(x, y, Engine::Color((x % 256) / 255.0f, (y % 256) / 255.0f, 0.5f));
            target.Pixels().Apply();
        });
    }
    ~PlaceHook() { Engine::RenderTexture::SetRenderHook({}); }
    int Renders = 0;
    Engine::Vec2 Size;
};

TEST(CameraExtension, CaptureReadsTheCamerasPictureInTheRectangleAndPutsTargetsBack) {
    Engine::Runtime runtime;
    auto& cam = Engine::SceneObject::Create("Cam")->AddComponent<Engine::Camera>();
    // Two distinct textures, so that the checks after the capture can tell the camera's own target
    // from the active one and notice a swap.
    auto own = std::make_shared<Engine::RenderTexture>(8, 8);
    auto active = std::make_shared<Engine::RenderTexture>(4, 4);
    cam.SetTargetTexture(own);
    Engine::RenderTexture::SetActive(active);
    PlaceHook hook;

    const auto shot = CameraExtension::Capture(cam, {100, 200, 30, 20});
    EXPECT_EQ(hook.Renders, 1);
    // The camera draws at full screen size and the rectangle is cut out afterwards, so the pixel
    // pattern counts from the screen's origin.
    EXPECT_EQ(hook.Size, Engine::Vec2(static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())));
    ASSERT_EQ(shot->Width(), 30);
    ASSERT_EQ(shot->Height(), 20);
    EXPECT_EQ(shot->Format(), Engine::TextureFormat::RGB24);
    // Two opposite corners and an inner point reveal a shift or a flip. The largest values, 129
    // and 219, stay below 256, so the pattern doesn't wrap.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{29, 19}, std::pair{7, 11}}) {
        const Engine::Color c = shot->GetPixel(x, y);
        EXPECT_NEAR(c.r * 255, 100 + x, 0.5f) << x << "," << y;
        EXPECT_NEAR(c.g * 255, 200 + y, 0.5f) << x << "," << y;
    }
    EXPECT_EQ(cam.TargetTexture(), own);
    EXPECT_EQ(Engine::RenderTexture::Active(), active);

    // Off the screen's edge stays black.
    const auto edge = CameraExtension::Capture(cam, {static_cast<float>(Engine::Screen::Width()) - 2, 0, 4, 1});
    EXPECT_GT(edge->GetPixel(1, 0).b, 0.4f);
    EXPECT_EQ(edge->GetPixel(2, 0).b, 0.0f);
    EXPECT_EQ(CameraExtension::Capture(cam)->Width(), Engine::Screen::Width());

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Zero width, a height under one pixel, NaN, a width far too large and a negative height.
    for (Engine::Rect bad : {Engine::Rect{0, 0, 0, 10}, Engine::Rect{0, 0, 10, 0.5f}, Engine::Rect{nan, 0, 10, 10},
                             Engine::Rect{0, 0, 1e9f, 10}, Engine::Rect{0, 0, 10, -3}})
        EXPECT_THROW(CameraExtension::Capture(cam, bad), Engine::ArgumentOutOfRangeError);
    // The three good captures each drew once; the refused rectangles threw before any drawing.
    EXPECT_EQ(hook.Renders, 3);
    EXPECT_EQ(cam.TargetTexture(), own);
    // The active texture outlives the test, so it is cleared for the tests that follow.
    Engine::RenderTexture::SetActive(nullptr);
}

}  // namespace GeometryExtensionTests
