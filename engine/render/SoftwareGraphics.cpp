#include "engine/render/SoftwareGraphics.h"

#include "engine/core/Error.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace Engine {

namespace {

struct TexelPoint {
    double x, y;
};

double EdgeSide(TexelPoint a, TexelPoint b, double px, double py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

void FillTriangle(Texture2D& t, TexelPoint a, TexelPoint b, TexelPoint c, Color value) {
    const double area = EdgeSide(a, b, c.x, c.y);
    if (area == 0) return;
    const double sign = area > 0 ? 1 : -1;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int x1 = std::min(t.Width() - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y1 = std::min(t.Height() - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            if (EdgeSide(a, b, px, py) * sign >= 0 && EdgeSide(b, c, px, py) * sign >= 0 &&
                EdgeSide(c, a, px, py) * sign >= 0)
                t.SetPixel(x, y, value);
        }
}

/// Every texel the segment passes over, sampled at a quarter texel.
void TraceLine(Texture2D& t, TexelPoint a, TexelPoint b, Color value) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const int steps = std::max(1, static_cast<int>(std::ceil(length * 4)));
    for (int i = 0; i <= steps; ++i) {
        const double f = static_cast<double>(i) / steps;
        t.SetPixel(static_cast<int>(std::floor(a.x + (b.x - a.x) * f)), static_cast<int>(std::floor(a.y + (b.y - a.y) * f)),
                   value);
    }
}

}  // namespace

void SoftwareGraphics::Clear(RenderTexture& target, Color color) {
    target.Pixels().Fill(color);
    target.Pixels().Apply();
}

void SoftwareGraphics::DrawMesh(RenderTexture& target, const Mesh& mesh, const Mat4& matrix, const Material& material,
                                int pass) {
    if (material.Shader() != MaskBrushShader)
        throw ArgumentError("SoftwareGraphics::DrawMesh: unknown shader '" + material.Shader() + "'");
    if (pass < 0 || pass > 3)
        throw ArgumentOutOfRangeError("SoftwareGraphics::DrawMesh: " + std::string(MaskBrushShader) + " has passes 0..3, not " +
                                      std::to_string(pass));
    const Vec4 so = material.GetVector("_ScaleOffset", {0, 0, 1, 1});
    if (so.z == 0 || so.w == 0) return;
    Texture2D& pixels = target.Pixels();
    std::vector<TexelPoint> texels;
    texels.reserve(mesh.Vertices().size());
    for (Vec3 v : mesh.Vertices()) {
        const Vec3 p = matrix.MultiplyPoint(v);
        texels.push_back({(static_cast<double>(p.x) - so.x) / so.z * pixels.Width(),
                          (static_cast<double>(p.y) - so.y) / so.w * pixels.Height()});
    }
    const Color value = pass < 2 ? Color{0, 0, 0, 0} : Color::White();
    const auto& tri = mesh.Triangles();
    if (pass % 2 == 0) {
        for (std::size_t i = 0; i + 2 < tri.size(); i += 3) FillTriangle(pixels, texels[tri[i]], texels[tri[i + 1]], texels[tri[i + 2]], value);
    } else {
        // The outline: edges that belong to one triangle only.
        std::map<std::pair<int, int>, int> uses;
        for (std::size_t i = 0; i + 2 < tri.size(); i += 3)
            for (int k = 0; k < 3; ++k) {
                const int a = tri[i + k], b = tri[i + (k + 1) % 3];
                ++uses[{std::min(a, b), std::max(a, b)}];
            }
        for (const auto& [edge, count] : uses)
            if (count == 1) TraceLine(pixels, texels[edge.first], texels[edge.second], value);
    }
    pixels.Apply();
}

void SoftwareGraphics::ReadScreen(Texture2D& into) {
    Color background = Color::Black();
    const Camera* first = nullptr;
    for (const Camera* c : Camera::AllCameras())
        if (!c->TargetTexture() && (!first || c->Depth() < first->Depth())) first = c;
    if (first) background = first->BackgroundColor();
    background.a = 1;
    into.Fill(background);
}

}  // namespace Engine
