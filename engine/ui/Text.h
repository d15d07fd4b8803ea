#pragma once

#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace Engine {

/// A text label on the canvas. Geometry is one quad per visible character, laid out with
/// a fixed advance of half the font size until the front end measures real glyphs.
class Text : public Graphic {
public:
    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text);
    int FontSize() const { return m_FontSize; }
    void SetFontSize(int size);
    TextAnchor Alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor a);
    /// Font resource name; empty for the front end's default face.
    const std::string& Font() const { return m_Font; }
    void SetFont(std::string font) { m_Font = std::move(font); }
    float LineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float s);
    bool RichText() const { return m_RichText; }
    void SetRichText(bool on) { m_RichText = on; }

    /// The estimated size of the laid-out text.
    float PreferredWidth() const;
    float PreferredHeight() const;

    static void Describe(TypeBuilder<Text>& b);

protected:
    void OnPopulateMesh(VertexHelper& vh) const override;

private:
    std::string m_Text;
    int m_FontSize = 14;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    std::string m_Font;
    float m_LineSpacing = 1.0f;
    bool m_RichText = true;
};

}  // namespace Engine
