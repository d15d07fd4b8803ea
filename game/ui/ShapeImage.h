#pragma once

#include "engine/core/Color.h"
#include "engine/ui/Image.h"

#include <cstdint>

namespace UI {

/// An image drawn as a flat shape over its rectangle: a rounded box, an ellipse or a
/// five-pointed star, with an optional vertical shade. The game's art needs no bitmaps.
class ShapeImage : public Engine::Image {
public:
    enum class Shape : int32_t { RoundedRect = 0, Ellipse = 1, Star = 2 };

    Shape GetShape() const { return m_Shape; }
    void SetShape(Shape shape);
    float CornerRadius() const { return m_CornerRadius; }
    void SetCornerRadius(float radius);

    static void Describe(Engine::TypeBuilder<ShapeImage>& b);

protected:
    void OnPopulateMesh(Engine::VertexHelper& vh) const override;

private:
    Shape m_Shape = Shape::RoundedRect;
    float m_CornerRadius = 0;
    /// Multiplies the colour at the bottom edge; white leaves the shape flat.
    Engine::Color m_BottomTint = Engine::Color::White();
    /// Inner radius of a star as a fraction of the outer one.
    float m_StarInner = 0.45f;
};

}  // namespace UI
