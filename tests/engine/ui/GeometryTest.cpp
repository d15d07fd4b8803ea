/*
 * Checks the vertices UI elements produce and the order in which they are drawn. Elements fill a
 * VertexHelper, enabled modifiers on the same object may then rewrite it, and the draw list
 * gathers visible elements from all canvases with their alpha, clip and transform. The helper is
 * reused between builds, so the counts also show that each build replaces the last.
 */
#include "engine/core/Error.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

/// Keeps the first `Keep` characters of a text: six triangle vertices per character quad.
struct Typewriter : Behaviour, IMeshModifier {
    // The default of 0 removes the whole text.
    int Keep = 0;
    void ModifyMesh(VertexHelper& vh) override {
        std::vector<UIVertex> stream;
        vh.GetUIVertexStream(stream);
        // The minimum only lets the stream shrink. Without it, a large Keep would pad the mesh
        // with blank vertices.
        stream.resize(std::min(stream.size(), static_cast<std::size_t>(Keep) * 6));
        vh.AddUIVertexTriangleStream(stream);
    }
};

}  // namespace

TEST(Geometry, ImageQuadAndFills) {
    Runtime rt;
    Canvas& canvas = UiTest::MakeCanvas("UI");
    Image& img = UiTest::MakeImage("Bar", canvas.Owner(), {0, 0, 200, 20});
    VertexHelper vh;
    img.BuildMesh(vh);
    ASSERT_EQ(vh.CurrentVertCount(), 4);
    EXPECT_EQ(vh.CurrentIndexCount(), 6);
    EXPECT_EQ(vh.GetVertex(0).Position, Vec3(0, 0, 0));    // lower-left first
    EXPECT_EQ(vh.GetVertex(2).Position, Vec3(200, 20, 0));  // upper-right third

    std::uint64_t before = img.GeometryVersion();
    img.SetImageType(Image::Type::Filled);
    img.SetFillMethod(Image::FillMethod::Horizontal);
    // 200 * 0.456 = 91.2. The texture coordinate is cut at the same fraction, so the picture is
    // cropped and not squeezed.
    img.SetFillAmount(0.456f);
    EXPECT_GT(img.GeometryVersion(), before);
    img.BuildMesh(vh);
    EXPECT_NEAR(vh.GetVertex(2).Position.x, 91.2f, 1e-3f);
    EXPECT_NEAR(vh.GetVertex(2).Uv0.x, 0.456f, 1e-6f);
    // Origin 1 fills from the right, so the left edge moves to 200 - 91.2 = 108.8.
    img.SetFillOrigin(1);
    img.BuildMesh(vh);
    EXPECT_NEAR(vh.GetVertex(0).Position.x, 108.8f, 1e-3f);
    // The amount is clamped to 0, and an empty fill makes no quad at all.
    img.SetFillAmount(-3);
    EXPECT_EQ(img.FillAmount(), 0.0f);
    img.BuildMesh(vh);
    EXPECT_EQ(vh.CurrentVertCount(), 0);
    EXPECT_THROW(vh.GetVertex(0), IndexOutOfRangeError);
}

TEST(Geometry, TextQuadsPerVisibleCharacterAndModifiers) {
    Runtime rt;
    Canvas& canvas = UiTest::MakeCanvas("UI");
    SceneObject& o = UiTest::MakeRect("Label", canvas.Owner(), {0, 0, 300, 100});
    Text& text = o.AddComponent<Text>();
    text.SetFontSize(20);
    text.SetText("ab c\n\xC3\xA9");  // the space makes no quad; é is one character
    VertexHelper vh;
    text.BuildMesh(vh);
    EXPECT_EQ(vh.CurrentVertCount(), 4 * 4);
    // The longer line, "ab c", has four characters including the space, so each advances 10 at
    // font size 20. Two lines of 20 make the height.
    EXPECT_EQ(text.PreferredWidth(), 40.0f);
    EXPECT_EQ(text.PreferredHeight(), 40.0f);
    // Upper-left alignment: the first character starts at the top-left corner.
    EXPECT_EQ(vh.GetVertex(1).Position, Vec3(0, 100, 0));

    auto& writer = o.AddComponent<Typewriter>();
    writer.Keep = 2;
    text.BuildMesh(vh);
    // Two characters times 6 gives 12, since the modifier's triangle stream does not share corners
    // the way the plain quads do.
    EXPECT_EQ(vh.CurrentVertCount(), 12);
    writer.SetEnabled(false);  // disabled modifiers leave the geometry alone
    text.BuildMesh(vh);
    EXPECT_EQ(vh.CurrentVertCount(), 16);
}

TEST(Geometry, DrawListRunsBottomFirstWithGroupAlphaAndClips) {
    Runtime rt;
    // The canvas with the higher order is created first, so the expected list can come only from
    // sorting and not from creation order.
    Canvas& front = UiTest::MakeCanvas("Front", 3);
    Canvas& back = UiTest::MakeCanvas("Back", 0);
    Image& top = UiTest::MakeImage("Top", front.Owner(), {0, 0, 10, 10});
    Image& panel = UiTest::MakeImage("Panel", back.Owner(), {0, 0, 100, 100});
    Image& inner = UiTest::MakeImage("Inner", panel.Owner(), {10, 10, 50, 50});
    Image& hidden = UiTest::MakeImage("Hidden", panel.Owner(), {0, 0, 5, 5});
    hidden.SetEnabled(false);
    // The group's alpha reaches the child image, which sets none of its own.
    panel.Owner().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    panel.Owner().AddComponent<RectMask2D>();

    std::vector<UiDrawItem> items;
    UiDrawList::Build(items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Element, &panel);
    EXPECT_EQ(items[1].Element, &inner);
    EXPECT_EQ(items[2].Element, &top);
    EXPECT_EQ(items[1].Alpha, 0.5f);
    ASSERT_TRUE(items[1].Clip.has_value());
    // Corner 2 is the upper-right of the mask's rect, given here in world space.
    EXPECT_EQ((*items[1].Clip)[2], Vec3(100, 100, 0));
    // A mask clips what lies beneath it in the hierarchy, not the element on its own object.
    EXPECT_FALSE(items[0].Clip.has_value());
    EXPECT_EQ(items[1].LocalToWorld.MultiplyPoint({0, 0, 0}), Vec3(10, 10, 0));
}
