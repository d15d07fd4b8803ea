#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/TextAnchor.h"

#include <string>

namespace Engine {

/// Text standing in the 3D scene (split multipliers over blocks). Font size is the line
/// height in world units.
class TextLabel : public Renderer {
public:
    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    Color GetColor() const { return m_Color; }
    void SetColor(Color c) { m_Color = c; }
    float FontSize() const { return m_FontSize; }
    void SetFontSize(float size) { m_FontSize = size; }
    TextAnchor Alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor a) { m_Alignment = a; }
    /// Font resource name; empty for the front end's default face.
    const std::string& Font() const { return m_Font; }
    void SetFont(std::string font) { m_Font = std::move(font); }

    /// An estimate (half a line height per character) until the front end measures glyphs.
    Bounds LocalBounds() const override;

    static void Describe(TypeBuilder<TextLabel>& b);

private:
    std::string m_Text;
    Color m_Color = Color::White();
    float m_FontSize = 1.0f;
    TextAnchor m_Alignment = TextAnchor::MiddleCenter;
    std::string m_Font;
};

}  // namespace Engine
