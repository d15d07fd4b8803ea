/*
 * Covers the path of pixels from storage to capture: how each format rounds and drops channels,
 * how edges and blocks are handled, how a sprite maps onto its texture, and how a camera's render
 * target is read back. The capture test depends on two process-wide settings, the render hook and
 * the active target, and leaves both cleared.
 */
#include "engine/core/Error.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Texture2D, PixelsByFormat) {
    struct Case {
        TextureFormat format;
        Color written, read;
    };
    // Channels are clamped to 0..1 and then rounded to a byte: 0.5 * 255 = 127.5 is stored as 128,
    // and 0.25 * 255 = 63.75 as 64. RGB24 has no alpha to store, so it reads back as 1.
    const Case cases[] = {
        {TextureFormat::RGBA32, {1, 0.5f, 0, 0.25f}, {1, 128 / 255.0f, 0, 64 / 255.0f}},
        {TextureFormat::RGB24, {1, 0.5f, 0, 0.25f}, {1, 128 / 255.0f, 0, 1}},
        // One alpha channel reads as white with that alpha.
        {TextureFormat::Alpha8, {0, 0, 0, 0.5f}, {1, 1, 1, 128 / 255.0f}},
        {TextureFormat::RGBA32, {2, -1, 0.5f, 7}, {1, 0, 128 / 255.0f, 1}},
    };
    for (const Case& c : cases) {
        Texture2D t(4, 3, c.format, false);
        // The last pixel of the 4 by 3 texture is used, so a wrong row stride or offset would
        // show.
        t.SetPixel(3, 2, c.written);
        Color got = t.GetPixel(3, 2);
        EXPECT_NEAR(got.r, c.read.r, 1e-6f);
        EXPECT_NEAR(got.g, c.read.g, 1e-6f);
        EXPECT_NEAR(got.b, c.read.b, 1e-6f);
        EXPECT_NEAR(got.a, c.read.a, 1e-6f);
        // Twelve pixels times the pixel size means that rows are stored without padding.
        EXPECT_EQ(t.RawData().size(), 12u * static_cast<std::size_t>(t.BytesPerPixel()));
    }
}

TEST(Texture2D, EdgesBlocksAndVersions) {
    Texture2D t(256, 256, TextureFormat::Alpha8, false);
    t.Fill({1, 1, 1, 0});
    for (int y = 50; y < 100; ++y)
        for (int x = 0; x < 256; ++x) t.SetPixel(x, y, Color::White());
    EXPECT_TRUE(t.IsDirty());
    t.Apply();
    EXPECT_FALSE(t.IsDirty());
    // One Apply gives version 1 despite the fill and 12,800 pixel writes before it, so the version
    // counts applies and not writes.
    EXPECT_EQ(t.Version(), 1u);
    EXPECT_EQ(t.GetPixel(10, 49).a, 0.0f);
    EXPECT_EQ(t.GetPixel(10, 50).a, 1.0f);
    EXPECT_EQ(t.GetPixel(10, 99).a, 1.0f);
    EXPECT_EQ(t.GetPixel(-5, 70).a, 1.0f);  // reads clamp to the edge
    // This clamps to (255, 255), which lies above the painted rows 50 to 99.
    EXPECT_EQ(t.GetPixel(300, 400).a, 0.0f);
    // Had writes been clamped as reads are, this one would have turned pixel (0, 0) white.
    t.SetPixel(-1, 0, Color::White());  // ignored
    t.SetPixel(256, 0, Color::White());
    EXPECT_EQ(t.GetPixel(0, 0).a, 0.0f);

    Texture2D small(2, 2);
    EXPECT_THROW(small.SetPixels({Color::Red()}), ArgumentError);
    // The colour count is right, but a block 2 wide starting at column 1 runs past the 2-wide
    // texture.
    EXPECT_THROW(small.SetPixels(1, 1, 2, 1, {Color::Red(), Color::Red()}), ArgumentError);
    small.SetPixels(0, 1, 2, 1, {Color::Red(), Color::Blue()});
    std::vector<Color> all = small.GetPixels();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[2], Color::Red());  // rows run from the bottom
    EXPECT_EQ(all[3], Color::Blue());
    EXPECT_EQ(all[0], Color::Clear());

    EXPECT_THROW(Texture2D(0, 5), ArgumentOutOfRangeError);
    EXPECT_THROW(Texture2D(5, Texture2D::MaxSize + 1), ArgumentOutOfRangeError);
}

TEST(Sprite, RectMustLieInItsTexture) {
    auto tex = std::make_shared<Texture2D>(64, 32);
    // 64 by 32 pixels at 32 per unit gives 2 by 1.
    auto s = Sprite::Create(tex, {0, 0, 64, 32}, {0.5f, 0}, 32);
    EXPECT_EQ(s->Size(), Vec2(2, 1));
    // The rect would end at 8 + 64 = 72, beyond the width of 64.
    EXPECT_THROW(Sprite::Create(tex, {8, 0, 64, 32}), ArgumentError);
    EXPECT_THROW(Sprite::Create(nullptr, {0, 0, 1, 1}), ArgumentNullError);
    EXPECT_EQ(Sprite::FromResource("UI/star"), Sprite::FromResource("UI/star"));
    EXPECT_EQ(Sprite::FromResource("UI/star")->Texture()->SourcePath(), "UI/star");
}

TEST(RenderTexture, CaptureThroughACameraTarget) {
    Runtime rt;
    auto& cam = SceneObject::Create("Cam")->AddComponent<Camera>();
    cam.SetBackgroundColor({0, 0, 1, 1});
    auto target = std::make_shared<RenderTexture>(64, 32);
    cam.SetTargetTexture(target);
    EXPECT_EQ(cam.PixelRect(), Rect(0, 0, 64, 32));
    cam.Render();
    EXPECT_EQ(target->Pixels().GetPixel(10, 10), Color::Blue());  // headless: the background

    // The front end's hook draws instead.
    RenderTexture::SetRenderHook([](const Camera&, RenderTexture& t) { t.Pixels().SetPixel(5, 6, Color::Red()); });
    cam.Render();
    // The hook is static, so it must be removed or later renders would go through it too.
    RenderTexture::SetRenderHook(nullptr);

    Texture2D copy(8, 8, TextureFormat::RGB24, false);
    copy.ReadPixels({4, 4, 8, 8}, 0, 0);  // no active target: the screen, which no camera draws
    EXPECT_EQ(copy.GetPixel(1, 2), Color::Black());
    RenderTexture::SetActive(target);
    // Reading starts at (4, 4), so the red pixel at (5, 6) arrives at (1, 2), and (0, 0) gets the
    // background colour.
    copy.ReadPixels({4, 4, 8, 8}, 0, 0);
    // The camera lets go first so that the reset below can drop the last owner. The active slot
    // must not keep the target alive either.
    cam.SetTargetTexture(nullptr);
    target.reset();  // destroying the active target ends it being the source
    EXPECT_EQ(RenderTexture::Active(), nullptr);
    EXPECT_EQ(copy.GetPixel(1, 2), Color::Red());
    EXPECT_EQ(copy.GetPixel(0, 0), Color::Blue());
    EXPECT_EQ(cam.PixelRect(), Rect(0, 0, 720, 1320));
}
