/*
 * Builds a flat shape as a triangle fan: a centre vertex, then an outline walked counter-clockwise
 * and closed onto its first point. Only the outline depends on the shape; colouring by height,
 * texture coordinates and triangles are shared. The setters mark the vertices dirty so that a
 * change reaches the mesh.
 */
#include "game/ui/ShapeImage.h"

#include "engine/core/Mathf.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace UI {

namespace {

constexpr int CornerSegments = 8;
constexpr int EllipseSegments = 48;

}  // namespace

void ShapeImage::Describe(Engine::TypeBuilder<ShapeImage>& b) {
    b.Base<Engine::Image>()
        .Field("m_Shape", &ShapeImage::m_Shape)
        .Field("m_CornerRadius", &ShapeImage::m_CornerRadius)
        .Field("m_BottomTint", &ShapeImage::m_BottomTint)
        .Field("m_StarInner", &ShapeImage::m_StarInner);
}

void ShapeImage::SetShape(Shape shape) {
    m_Shape = shape;
    SetVerticesDirty();
}

void ShapeImage::SetCornerRadius(float radius) {
    // Only the lower bound is applied here; the upper one depends on the rectangle and is applied
    // when the mesh is built.
    m_CornerRadius = std::max(radius, 0.0f);
    SetVerticesDirty();
}

void ShapeImage::OnPopulateMesh(Engine::VertexHelper& vh) const {
    vh.Clear();
    Engine::RectTransform* rt = GetRectTransform();
    if (!rt) return;
    // The painter places the mesh with the Transform right after building it; a layout
    // nothing has read yet would otherwise be drawn where it was before.
    rt->Sync();
    const Engine::Rect r = rt->GetRect();
    // An empty rectangle leaves the mesh cleared, and keeps the divisions by width and height
    // below from dividing by zero.
    if (r.width <= 0 || r.height <= 0) return;
    const Engine::Vec2 c = r.Center();
    std::vector<Engine::Vec2> outline;

    switch (m_Shape) {
        case Shape::Ellipse:
            // Stops one step short of the full circle, since the fan itself joins the last point
            // to the first.
            for (int i = 0; i < EllipseSegments; ++i) {
                float a = 2.0f * Engine::Mathf::Pi * static_cast<float>(i) / EllipseSegments;
                outline.push_back({c.x + std::cos(a) * r.width * 0.5f, c.y + std::sin(a) * r.height * 0.5f});
            }
            break;
        case Shape::Star: {
            const float outer = std::min(r.width, r.height) * 0.5f;
            // The clamp keeps the notches off the centre and no farther out than the tips. An
            // outer radius of 50 at 0.45 gives 22.5.
            const float inner = outer * std::clamp(m_StarInner, 0.05f, 1.0f);
            for (int i = 0; i < 10; ++i) {
                // Starts at 90 degrees, so one tip points up, and turns 36 degrees a step. Even
                // steps are tips and odd ones notches, which makes five of each.
                float a = Engine::Mathf::Pi * 0.5f + Engine::Mathf::Pi * static_cast<float>(i) / 5.0f;
                float radius = i % 2 == 0 ? outer : inner;
                outline.push_back({c.x + std::cos(a) * radius, c.y + std::sin(a) * radius});
            }
            break;
        }
        case Shape::RoundedRect: {
            // Limits the radius to half the shorter side so that corners cannot overlap: a 100 by
            // 40 box asking for 30 gets 20 and has round ends.
            const float radius = std::min({m_CornerRadius, r.width * 0.5f, r.height * 0.5f});
            // The order matters: top right, top left, bottom left, bottom right. Corner k sweeps
            // from 90k to 90k + 90 degrees, so another order would make the outline cross itself.
            const Engine::Vec2 centres[4] = {{r.XMax() - radius, r.YMax() - radius},
                                             {r.x + radius, r.YMax() - radius},
                                             {r.x + radius, r.y + radius},
                                             {r.XMax() - radius, r.y + radius}};
            for (int corner = 0; corner < 4; ++corner)
                for (int s = 0; s <= CornerSegments; ++s) {
                    float a = Engine::Mathf::Pi * 0.5f * (static_cast<float>(corner) +
                                                          static_cast<float>(s) / CornerSegments);
                    outline.push_back({centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius});
                }
            break;
        }
    }

    const Engine::Color top = GetColor();
    const Engine::Color bottom{top.r * m_BottomTint.r, top.g * m_BottomTint.g, top.b * m_BottomTint.b,
                               top.a * m_BottomTint.a};
    auto tint = [&](float y) {
        // Runs from 0 at the bottom edge to 1 at the top, so the top keeps the image's own colour
        // and the bottom gets the tinted one.
        float t = std::clamp((y - r.y) / r.height, 0.0f, 1.0f);
        return Engine::Color{bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t,
                             bottom.b + (top.b - bottom.b) * t, bottom.a + (top.a - bottom.a) * t};
    };
    auto uv = [&](Engine::Vec2 p) { return Engine::Vec2{(p.x - r.x) / r.width, (p.y - r.y) / r.height}; };
    vh.AddVert({c.x, c.y, 0}, tint(c.y), uv(c));
    for (Engine::Vec2 p : outline) vh.AddVert({p.x, p.y, 0}, tint(p.y), uv(p));
    const int n = static_cast<int>(outline.size());
    // Vertex 0 is the centre, so outline point i is vertex 1 + i. The modulo closes the fan: with
    // 48 points the last triangle is 0, 48, 1.
    for (int i = 0; i < n; ++i) vh.AddTriangle(0, 1 + i, 1 + (i + 1) % n);
}

}  // namespace UI
