#pragma once

#include "engine/core/Rect.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"

namespace Engine {

/// A texture drawn as is over the element (camera feeds, captures).
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture2D>& GetTexture() const { return m_Texture; }
    void SetTexture(std::shared_ptr<Texture2D> t);
    /// Part of the texture shown, in normalised texture coordinates.
    Rect UvRect() const { return m_UvRect; }
    void SetUvRect(Rect r);

    static void Describe(TypeBuilder<RawImage>& b);

private:
    std::shared_ptr<Texture2D> m_Texture;
    Rect m_UvRect{0, 0, 1, 1};
};

}  // namespace Engine
