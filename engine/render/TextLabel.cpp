/*
 * Describes a label's fields and estimates its box from the text alone: the longest line gives the
 * width, the line count the height, and the alignment places the box around the origin.
 */
#include "engine/render/TextLabel.h"

#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderFieldTraits.h"

#include <algorithm>

namespace Engine {

void TextLabel::Describe(TypeBuilder<TextLabel>& b) {
    b.Base<Renderer>()
        .Field("text", &TextLabel::m_Text)
        .Field("color", &TextLabel::m_Color)
        .Field("fontSize", &TextLabel::m_FontSize)
        .Field("alignment", &TextLabel::m_Alignment)
        .Field("font", &TextLabel::m_Font);
}

Bounds TextLabel::LocalBounds() const {
    std::size_t longest = 0, current = 0, lines = 1;
    for (unsigned char ch : m_Text) {
        if (ch == '\n') {
            ++lines;
            current = 0;
        } else if ((ch & 0xC0) != 0x80) {  // count code points, not UTF-8 bytes
            longest = std::max(longest, ++current);
        }
    }
    float w = static_cast<float>(longest) * m_FontSize * 0.5f, h = static_cast<float>(lines) * m_FontSize;
    // Reads the anchor as row * 3 + column: value 5 gives column 2, row 1, so the box lies left of
    // the origin, centred vertically.
    int col = static_cast<int>(m_Alignment) % 3, row = static_cast<int>(m_Alignment) / 3;
    Vec3 center{(1 - col) * w * 0.5f, (row - 1) * h * 0.5f, 0.0f};
    return Bounds(center, {w, h, 0.0f});
}

}  // namespace Engine
