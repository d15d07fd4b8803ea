/*
 * Rewrites the second uv set of every vertex from its position, scaled by half the size of the
 * image's rectangle.
 */
#include "components/widgets/SpriteLocalUV.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

void SpriteLocalUV::ModifyMesh(Engine::VertexHelper& vh) {
    if (!m_Image) m_Image = Owner().GetComponent<Engine::Image>();
    const Engine::Image* image = m_Image.Get();
    const Engine::RectTransform* rt = image ? image->GetRectTransform() : nullptr;
    if (!rt) return;
    const Engine::Vec2 h = rt->SizeDelta() * 0.5f;
    // A rectangle without size has no place inside it; leave its second uv set alone.
    if (h.x == 0 || h.y == 0) return;
    for (int i = 0; i < vh.CurrentVertCount(); ++i) {
        Engine::UIVertex v = vh.GetVertex(i);
        // Positions count from the pivot: at width 200, h.x is 100, so x = -100 gives 0, 0 gives
        // 0.5 and 100 gives 1.
        v.Uv1 = {(v.Position.x / h.x + 1) * 0.5f, (v.Position.y / h.y + 1) * 0.5f};
        vh.SetVertex(i, v);
    }
}
