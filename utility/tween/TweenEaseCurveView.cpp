/*
 * Turns the points of a TweenEaseCurveItem into coloured quads. Init sizes the item to the
 * rectangle, OnFrame advances it and marks the mesh dirty, and OnPopulateMesh rebuilds the quads
 * from the item's current state.
 */
#include "utility/tween/TweenEaseCurveView.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Orlo::Example {
namespace {

// Corners run bottom left, top left, top right, bottom right, with texture coordinates to match.
void Box(Engine::VertexHelper& vh, Engine::Vec2 min, Engine::Vec2 max, Engine::Color c) {
    vh.AddUIVertexQuad({Engine::UIVertex{{min.x, min.y, 0}, c, {0, 0}, {}},
                        Engine::UIVertex{{min.x, max.y, 0}, c, {0, 1}, {}},
                        Engine::UIVertex{{max.x, max.y, 0}, c, {1, 1}, {}},
                        Engine::UIVertex{{max.x, min.y, 0}, c, {1, 0}, {}}});
}

}  // namespace

void TweenEaseCurveView::Init(Engine::Ease::Type type) {
    // The size is read only here, so a resized element keeps its old plot size until Init runs
    // again. The centre is read afresh at each mesh build.
    const Engine::Rect r = GetRectTransform() ? GetRectTransform()->GetRect() : Engine::Rect{};
    m_Item.Init(type, r.width, r.height);
    SetVerticesDirty();
}

void TweenEaseCurveView::OnFrame() {
    // A paused cell keeps its last mesh and costs no rebuild.
    if (!m_Item.IsPlaying) return;
    m_Item.Advance(Engine::Runtime::Get().GetTime().DeltaTime());
    SetVerticesDirty();
}

void TweenEaseCurveView::OnPopulateMesh(Engine::VertexHelper& vh) const {
    // The curve stays empty until Init, so nothing is drawn before then.
    if (m_Item.Curve().empty() || !GetRectTransform()) return;
    // The cell's points are centred on the origin; the rectangle may be anywhere around its pivot.
    const Engine::Vec2 o = GetRectTransform()->GetRect().Center();
    // A box spanning two plot points, widened by `pad` on each side.
    auto span = [&](Engine::Vec3 a, Engine::Vec3 b, Engine::Vec2 pad, Engine::Color c) {
        Box(vh, {o.x + std::min(a.x, b.x) - pad.x, o.y + std::min(a.y, b.y) - pad.y},
            {o.x + std::max(a.x, b.x) + pad.x, o.y + std::max(a.y, b.y) + pad.y}, c);
    };
    const float w = LineWidth * 0.5f, d = DotSize * 0.5f;
    span(m_Item.LineOfZero()[0], m_Item.LineOfZero()[1], {0, w}, LineColor);
    span(m_Item.LineOfOne()[0], m_Item.LineOfOne()[1], {0, w}, LineColor);
    // Passing one point twice makes a square: a DotSize of 4 gives a pad of 2 and a 4 by 4 dot.
    for (const Engine::Vec3& p : m_Item.Curve()) span(p, p, {d, d}, GetColor());
    const auto& ind = m_Item.Indicator();
    // The indicator is added last, after the lines and dots: a vertical stroke up to the curve, a
    // horizontal one to the right edge, and a larger dot where they meet.
    span(ind[0], ind[1], {w, 0}, IndicatorColor);
    span(ind[1], ind[2], {0, w}, IndicatorColor);
    span(ind[1], ind[1], {d * 1.5f, d * 1.5f}, IndicatorColor);
}

void TweenEaseCurveView::Describe(Engine::TypeBuilder<TweenEaseCurveView>& b) {
    b.Base<Engine::Graphic>();
}

}  // namespace Orlo::Example
