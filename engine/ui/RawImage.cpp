/*
 * Stores the texture and the part of it to show; changing either through its setter marks the
 * vertices dirty so the mesh is rebuilt.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderFieldTraits.h"

namespace Engine {

void RawImage::Describe(TypeBuilder<RawImage>& b) {
    b.Base<Graphic>().Field("texture", &RawImage::m_Texture).Field("uvRect", &RawImage::m_UvRect);
}

void RawImage::SetTexture(std::shared_ptr<Texture2D> t) {
    m_Texture = std::move(t);
    SetVerticesDirty();
}

void RawImage::SetUvRect(Rect r) {
    m_UvRect = r;
    SetVerticesDirty();
}

}  // namespace Engine
