/*
 * Exposes the sprite, tint and mirror flags as named fields and derives the local box from the
 * sprite's size and pivot.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderFieldTraits.h"

namespace Engine {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& b) {
    b.Base<Renderer>()
        .Field("sprite", &SpriteRenderer::m_Sprite)
        .Field("color", &SpriteRenderer::m_Color)
        .Field("flipX", &SpriteRenderer::m_FlipX)
        .Field("flipY", &SpriteRenderer::m_FlipY);
}

Bounds SpriteRenderer::LocalBounds() const {
    if (!m_Sprite) return {};
    Vec2 size = m_Sprite->Size();
    Vec2 pivot = m_Sprite->Pivot();
    // The pivot sits at the origin: size (2, 1) with pivot (0, 0.5) gives centre (1, 0).
    Vec3 center{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.0f};
    return Bounds(center, {size.x, size.y, 0.0f});
}

}  // namespace Engine
