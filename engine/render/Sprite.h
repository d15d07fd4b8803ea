#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vec4.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

/// A rectangle of a texture drawn as a 2D picture.
class Sprite {
public:
    /// `rect` in texture pixels; `pivot` normalised within it.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);
    /// A sprite over the whole image resource at `path` (cached per path).
    static std::shared_ptr<Sprite> FromResource(std::string_view path);

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::shared_ptr<Texture2D>& Texture() const { return m_Texture; }
    Rect TextureRect() const { return m_Rect; }
    Vec2 Pivot() const { return m_Pivot; }
    float PixelsPerUnit() const { return m_PixelsPerUnit; }
    /// Nine-slice borders in pixels: left, bottom, right, top.
    Vec4 Border() const { return m_Border; }
    void SetBorder(Vec4 border) { m_Border = border; }
    /// Size in world units.
    Vec2 Size() const { return {m_Rect.width / m_PixelsPerUnit, m_Rect.height / m_PixelsPerUnit}; }

private:
    std::string m_Name;
    std::shared_ptr<Texture2D> m_Texture;
    Rect m_Rect;
    Vec2 m_Pivot{0.5f, 0.5f};
    float m_PixelsPerUnit = 100.0f;
    Vec4 m_Border;
};

}  // namespace Engine
