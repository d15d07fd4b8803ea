/*
 * Holds what drawing one sprite in the world takes: the shared sprite, a tint and two mirror
 * flags, with setters that just store. The bounds are worked out from the current sprite at each
 * call, so swapping it needs no refresh.
 */
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Engine {

/// Draws a sprite in the world, tinted and optionally mirrored.
class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_Sprite = std::move(sprite); }
    Color GetColor() const { return m_Color; }
    void SetColor(Color c) { m_Color = c; }
    bool FlipX() const { return m_FlipX; }
    void SetFlipX(bool f) { m_FlipX = f; }
    bool FlipY() const { return m_FlipY; }
    void SetFlipY(bool f) { m_FlipY = f; }

    Bounds LocalBounds() const override;

    static void Describe(TypeBuilder<SpriteRenderer>& b);

private:
    // Null until set, and LocalBounds then returns a default box.
    std::shared_ptr<Sprite> m_Sprite;
    Color m_Color = Color::White();
    bool m_FlipX = false;
    bool m_FlipY = false;
};

}  // namespace Engine
