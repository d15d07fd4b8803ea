#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

/// A sprite (or a plain colour without one) over the element's rectangle.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> s);
    Type ImageType() const { return m_Type; }
    void SetImageType(Type t);
    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod m);
    /// 0..1; values outside are clamped.
    float FillAmount() const { return m_FillAmount; }
    void SetFillAmount(float v);
    /// Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: the starting edge.
    int FillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int o);
    bool FillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool on);
    bool PreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool on) { m_PreserveAspect = on; }
    /// Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    static void Describe(TypeBuilder<Image>& b);

protected:
    /// Horizontal and vertical fills cut the quad; radial fills are left to the front end.
    void OnPopulateMesh(VertexHelper& vh) const override;

private:
    std::shared_ptr<Sprite> m_Sprite;
    Type m_Type = Type::Simple;
    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1.0f;
    int m_FillOrigin = 0;
    bool m_FillClockwise = true;
    bool m_PreserveAspect = false;
};

}  // namespace Engine
