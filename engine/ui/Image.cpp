/*
 * Stores what a sprite element shows and cuts the quad for linear fills. The setters for the
 * sprite and the fill only store their value and mark the vertices dirty; the geometry follows
 * when OnPopulateMesh next runs. Other image types and radial fills get the base Graphic mesh.
 */
#include "engine/ui/Image.h"

#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderFieldTraits.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Image::Describe(TypeBuilder<Image>& b) {
    b.Base<Graphic>()
        .Field("sprite", &Image::m_Sprite)
        .Field("imageType", &Image::m_Type)
        .Field("fillMethod", &Image::m_FillMethod)
        .Field("fillAmount", &Image::m_FillAmount)
        .Field("fillOrigin", &Image::m_FillOrigin)
        .Field("fillClockwise", &Image::m_FillClockwise)
        .Field("preserveAspect", &Image::m_PreserveAspect);
}

void Image::SetSprite(std::shared_ptr<Sprite> s) {
    m_Sprite = std::move(s);
    SetVerticesDirty();
}
void Image::SetImageType(Type t) {
    m_Type = t;
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m) {
    m_FillMethod = m;
    SetVerticesDirty();
}
void Image::SetFillAmount(float v) {
    m_FillAmount = Mathf::Clamp01(v);
    SetVerticesDirty();
}
void Image::SetFillOrigin(int o) {
    m_FillOrigin = o;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool on) {
    m_FillClockwise = on;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!m_Sprite || !rt) return;
    Rect r = m_Sprite->TextureRect();
    // Brings the anchors together first, so that the size delta is the whole size and not an
    // addition to a stretched span.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta(r.Size());
}

void Image::OnPopulateMesh(VertexHelper& vh) const {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    if (m_Type != Type::Filled || (m_FillMethod != FillMethod::Horizontal && m_FillMethod != FillMethod::Vertical)) {
        Graphic::OnPopulateMesh(vh);
        return;
    }
    // An empty fill adds no vertices.
    if (m_FillAmount <= 0.0f) return;
    Rect r = rt->GetRect();
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    // With amount 0.25, origin 1 fills 0.75 to 1 of the axis; any other origin fills 0 to 0.25.
    bool fromEnd = m_FillOrigin == 1;
    if (m_FillMethod == FillMethod::Horizontal) {
        if (fromEnd) u0 = 1.0f - m_FillAmount;
        else u1 = m_FillAmount;
    } else {
        if (fromEnd) v0 = 1.0f - m_FillAmount;
        else v1 = m_FillAmount;
    }
    // The same fractions give position and texture coordinate, so a partial fill uncovers the
    // sprite instead of squeezing it.
    auto at = [&](float u, float v) {
        return UIVertex{{r.x + r.width * u, r.y + r.height * v, 0}, GetColor(), {u, v}, {}};
    };
    vh.AddUIVertexQuad({at(u0, v0), at(u0, v1), at(u1, v1), at(u1, v0)});
}

}  // namespace Engine
