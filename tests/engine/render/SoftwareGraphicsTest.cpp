#include "engine/core/Error.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SoftwareGraphics.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cmath>

namespace {

using Engine::Vec3;

double Side(Vec3 a, Vec3 b, double px, double py) {
    return (static_cast<double>(b.x) - a.x) * (py - a.y) - (static_cast<double>(b.y) - a.y) * (px - a.x);
}

/// The rule the brush's fill passes follow, texel by texel: a centre inside or on an edge.
bool CentreInside(Vec3 a, Vec3 b, Vec3 c, int x, int y) {
    const double area = Side(a, b, c.x, c.y);
    if (area == 0) return false;
    const double s = area > 0 ? 1 : -1, px = x + 0.5, py = y + 0.5;
    return Side(a, b, px, py) * s >= 0 && Side(b, c, px, py) * s >= 0 && Side(c, a, px, py) * s >= 0;
}

struct Target {
    static constexpr int Size = 48;
    Engine::RenderTexture Texture{Size, Size, 0};
    Engine::Material Brush{Engine::Graphics::MaskBrushShader};
    Engine::SoftwareGraphics Device;
    Target() {
        // One world unit a texel, so the test's rule reads the same coordinates.
        Brush.SetVector("_ScaleOffset", {0, 0, Size, Size});
        Device.Clear(Texture, Engine::Color::White());
    }
};

}  // namespace

// The row-span fill paints exactly the texels whose centres the triangle holds, whatever its
// winding, size or place (partly off the target included).
RC_GTEST_PROP(SoftwareGraphics, FillPassesPaintExactlyTheCentresInside, ()) {
    auto coordinate = [] {
        return static_cast<float>(*rc::gen::inRange(-200, 2 * Target::Size * 10 + 200)) / 10.0f - 10.0f;
    };
    std::vector<Vec3> v;
    for (int k = 0; k < 3; ++k) {
        // Whole and half texel coordinates now and then, where centres sit on edges.
        const bool snap = *rc::gen::inRange(0, 4) == 0;
        float x = coordinate(), y = coordinate();
        if (snap) x = std::round(x * 2) / 2, y = std::round(y * 2) / 2;
        v.push_back({x, y, 0});
    }
    Engine::Mesh mesh;
    mesh.SetGeometry(v, {0, 1, 2});
    Target t;
    t.Device.DrawMesh(t.Texture, mesh, Engine::Mat4::Identity(), t.Brush, 0);
    for (int y = 0; y < Target::Size; ++y)
        for (int x = 0; x < Target::Size; ++x) {
            const bool cut = t.Texture.Pixels().GetPixel(x, y).a < 0.5f;
            RC_ASSERT(cut == CentreInside(v[0], v[1], v[2], x, y));
        }
}

TEST(SoftwareGraphics, RestoreAndOutlinePassesAndUnknownShaders) {
    Target t;
    Engine::Mesh square;
    square.SetGeometry({{10, 10, 0}, {10, 20, 0}, {20, 20, 0}, {20, 10, 0}}, {0, 1, 3, 3, 1, 2});
    t.Device.DrawMesh(t.Texture, square, Engine::Mat4::Identity(), t.Brush, 0);
    const Engine::Texture2D& px = t.Texture.Pixels();
    EXPECT_LT(px.GetPixel(15, 15).a, 0.5f);
    EXPECT_GT(px.GetPixel(9, 15).a, 0.5f);
    EXPECT_GT(px.GetPixel(20, 15).a, 0.5f);
    // The outline pass reaches the texels the border runs along that no centre rule took.
    t.Device.DrawMesh(t.Texture, square, Engine::Mat4::Identity(), t.Brush, 1);
    EXPECT_LT(px.GetPixel(20, 15).a, 0.5f);
    EXPECT_LT(px.GetPixel(15, 20).a, 0.5f);
    EXPECT_GT(px.GetPixel(8, 15).a, 0.5f);
    // The shared diagonal is not an outline edge.
    t.Device.DrawMesh(t.Texture, square, Engine::Mat4::Identity(), t.Brush, 2);
    EXPECT_GT(px.GetPixel(15, 15).a, 0.5f);
    EXPECT_LT(px.GetPixel(20, 15).a, 0.5f);
    t.Device.DrawMesh(t.Texture, square, Engine::Mat4::Identity(), t.Brush, 3);
    EXPECT_GT(px.GetPixel(20, 15).a, 0.5f);

    Engine::Material other("Standard");
    EXPECT_THROW(t.Device.DrawMesh(t.Texture, square, Engine::Mat4::Identity(), other, 0), Engine::ArgumentError);
    EXPECT_THROW(t.Device.DrawMesh(t.Texture, square, Engine::Mat4::Identity(), t.Brush, 4),
                 Engine::ArgumentOutOfRangeError);
}
