/*
 * Keeps a drawn element's colour and material and produces its mesh on request. The two setters
 * raise the geometry version, and code that keeps a built mesh compares that number to learn it is
 * stale. Nothing is cached here, so each BuildMesh call starts from an empty helper.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFieldTraits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Graphic::Describe(TypeBuilder<Graphic>& b) {
    b.Base<Behaviour>()
        .Field("color", &Graphic::m_Color)
        .Field("raycastTarget", &Graphic::m_RaycastTarget)
        .Field("material", &Graphic::m_Material);
}

void Graphic::SetColor(Color c) {
    // An equal colour leaves the version alone, so setting the same value every frame forces no
    // rebuild.
    if (c == m_Color) return;
    m_Color = c;
    SetVerticesDirty();
}

void Graphic::SetMaterial(std::shared_ptr<Material> m) {
    m_Material = std::move(m);
    SetVerticesDirty();
}

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::GetCanvas() const { return Owner().GetComponentInParent<Canvas>(); }

void Graphic::OnPopulateMesh(VertexHelper& vh) const {
    RectTransform* rt = GetRectTransform();
    // Without a RectTransform there is no area to cover, so the mesh stays empty.
    if (!rt) return;
    Rect r = rt->GetRect();
    vh.AddUIVertexQuad({UIVertex{{r.x, r.y, 0}, m_Color, {0, 0}, {}}, UIVertex{{r.x, r.YMax(), 0}, m_Color, {0, 1}, {}},
                        UIVertex{{r.XMax(), r.YMax(), 0}, m_Color, {1, 1}, {}},
                        UIVertex{{r.XMax(), r.y, 0}, m_Color, {1, 0}, {}}});
}

void Graphic::BuildMesh(VertexHelper& out) const {
    out.Clear();
    OnPopulateMesh(out);
    // Modifiers run in component order, each reshaping what the one before left, so reordering
    // components can change the result.
    for (const auto& c : Owner().Components()) {
        auto* mod = dynamic_cast<IMeshModifier*>(c.get());
        if (!mod || c->IsPendingDestroy()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->Enabled()) continue;
        mod->ModifyMesh(out);
    }
}

}  // namespace Engine
