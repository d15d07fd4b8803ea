/*
 * Tags the first four vertices of the element's mesh with signed corner offsets, taken from the
 * rectangle's size and local scale each time the mesh is modified.
 */
#include "components/widgets/ShadowImage.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

#include <array>

namespace {

// Corner signs in the quad's order: bottom-left, top-left, top-right, bottom-right.
constexpr std::array<Engine::Vec2, 4> CornerSigns{{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}};

}  // namespace

void ShadowImage::OnCreate() { m_Rect = Owner().GetComponent<Engine::RectTransform>(); }

void ShadowImage::ModifyMesh(Engine::VertexHelper& vh) {
    const Engine::RectTransform* rt = m_Rect.Get();
    // Covers an empty cached reference; the result is used for this call only.
    if (!rt) rt = Owner().GetComponent<Engine::RectTransform>();
    if (!rt) return;
    if (vh.CurrentVertCount() < 4) {
        Engine::Log::Warningf("ShadowImage on '{}': the geometry has {} vertices, a quad needs 4", Owner().Name(),
                              vh.CurrentVertCount());
        return;
    }
    const Engine::Vec2 size = rt->SizeDelta();
    const Engine::Vec3 scale = rt->GetTransform().LocalScale();
    // Vertices 0 to 3 must come in the order of CornerSigns; later ones stay untouched.
    for (int i = 0; i < 4; ++i) {
        Engine::UIVertex v = vh.GetVertex(i);
        const Engine::Vec2 sign = CornerSigns[static_cast<std::size_t>(i)];
        // The full size is used, not half: 100 by 40 at scale 1 gives (-100, -40) bottom-left and
        // (100, 40) top-right.
        v.Uv1 = {size.x * sign.x * scale.x, size.y * sign.y * scale.y};
        vh.SetVertex(i, v);
    }
}
