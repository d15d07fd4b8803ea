#include "engine/render/SoftwareGraphics.h"

#include "engine/core/Error.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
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

/// Writes one encoded value straight into a texture's bytes: a brush pass touches up to a
/// million texels, so nothing per texel goes through a call or a colour conversion.
class TexelWriter {
public:
    TexelWriter(Texture2D& t, Color value)
        : m_Data(t.WritableData().data()), m_Width(t.Width()), m_Height(t.Height()), m_Bpp(t.BytesPerPixel()),
          m_Value(t.Encode(value)) {}

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    /// Texels x0..x1 of row y, all inside the texture.
    void Span(int y, int x0, int x1) {
        std::uint8_t* p = m_Data + (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Width) + static_cast<std::size_t>(x0)) *
                                       static_cast<std::size_t>(m_Bpp);
        const std::size_t bytes = static_cast<std::size_t>(x1 - x0 + 1) * static_cast<std::size_t>(m_Bpp);
        if (m_Bpp == 1) {
            std::memset(p, m_Value[0], bytes);
            return;
        }
        // One texel, then the written part copied onto the rest, doubling each time.
        std::memcpy(p, m_Value.data(), static_cast<std::size_t>(m_Bpp));
        for (std::size_t done = static_cast<std::size_t>(m_Bpp); done < bytes; done *= 2)
            std::memcpy(p + done, p, std::min(done, bytes - done));
    }
    void Texel(int x, int y) {
        if (x >= 0 && y >= 0 && x < m_Width && y < m_Height) Span(y, x, x);
    }

private:
    std::uint8_t* m_Data;
    int m_Width, m_Height, m_Bpp;
    std::array<std::uint8_t, 4> m_Value;
};

/// Every texel whose centre lies inside the triangle or on an edge, row by row: the row's
/// span comes from the edges' crossings, then its ends are settled by the exact edge test,
/// so the result is that of testing every centre.
void FillTriangle(TexelWriter& t, TexelPoint a, TexelPoint b, TexelPoint c) {
    const double area = EdgeSide(a, b, c.x, c.y);
    if (area == 0) return;
    const double sign = area > 0 ? 1 : -1;
    auto inside = [&](int x, double py) {
        const double px = x + 0.5;
        return EdgeSide(a, b, px, py) * sign >= 0 && EdgeSide(b, c, px, py) * sign >= 0 && EdgeSide(c, a, px, py) * sign >= 0;
    };
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int x1 = std::min(t.Width() - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y1 = std::min(t.Height() - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    const TexelPoint edges[3][2] = {{a, b}, {b, c}, {c, a}};
    for (int y = y0; y <= y1; ++y) {
        const double py = y + 0.5;
        // The centres' x range where every edge function, linear in x, keeps its sign.
        double lo = x0 - 1.0, hi = x1 + 1.0;
        for (const auto& e : edges) {
            const double slope = -(e[1].y - e[0].y) * sign;  // d(EdgeSide * sign) / dx
            const double at0 = EdgeSide(e[0], e[1], 0, py) * sign;
            if (slope > 0) lo = std::max(lo, -at0 / slope);
            else if (slope < 0) hi = std::min(hi, -at0 / slope);
            else if (at0 < 0) lo = hi + 1;
        }
        if (lo > hi + 1) continue;
        int left = std::clamp(static_cast<int>(std::ceil(lo - 0.5)), x0, x1 + 1);
        int right = std::clamp(static_cast<int>(std::floor(hi - 0.5)), x0 - 1, x1);
        while (left > x0 && inside(left - 1, py)) --left;
        while (left <= right && !inside(left, py)) ++left;
        while (right < x1 && inside(right + 1, py)) ++right;
        while (right >= left && !inside(right, py)) --right;
        if (left <= right) t.Span(y, left, right);
    }
}

/// Every texel the segment passes over, sampled at a quarter texel.
void TraceLine(TexelWriter& t, TexelPoint a, TexelPoint b) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const int steps = std::max(1, static_cast<int>(std::ceil(length * 4)));
    for (int i = 0; i <= steps; ++i) {
        const double f = static_cast<double>(i) / steps;
        t.Texel(static_cast<int>(std::floor(a.x + (b.x - a.x) * f)), static_cast<int>(std::floor(a.y + (b.y - a.y) * f)));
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
    TexelWriter writer(pixels, pass < 2 ? Color{0, 0, 0, 0} : Color::White());
    const auto& tri = mesh.Triangles();
    if (pass % 2 == 0) {
        for (std::size_t i = 0; i + 2 < tri.size(); i += 3) FillTriangle(writer, texels[tri[i]], texels[tri[i + 1]], texels[tri[i + 2]]);
    } else {
        // The outline: edges that belong to one triangle only.
        std::map<std::pair<int, int>, int> uses;
        for (std::size_t i = 0; i + 2 < tri.size(); i += 3)
            for (int k = 0; k < 3; ++k) {
                const int a = tri[i + k], b = tri[i + (k + 1) % 3];
                ++uses[{std::min(a, b), std::max(a, b)}];
            }
        for (const auto& [edge, count] : uses)
            if (count == 1) TraceLine(writer, texels[edge.first], texels[edge.second]);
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
