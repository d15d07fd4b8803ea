/*
 * Lays text out on a fixed grid of cells and emits one tinted quad per visible character. Lines
 * turns the string into rows of visibility flags, and both the size estimates and OnPopulateMesh
 * count cells from it, so measured and drawn extents agree. The setters defined here store a value
 * and mark the vertices dirty; OnPopulateMesh then works from the current fields.
 */
#include "engine/ui/Text.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {
/// Code points per line (UTF-8 continuation bytes skipped), with whether each one is visible.
std::vector<std::vector<bool>> Lines(const std::string& text) {
    // Starting with one row means an empty string still counts as one line, and a trailing newline
    // adds an empty one.
    std::vector<std::vector<bool>> lines(1);
    for (unsigned char ch : text) {
        // A two-byte character such as "é" fills one cell, since its second byte is skipped.
        // Blanks and '\r' also fill a cell, marked invisible.
        if (ch == '\n') lines.emplace_back();
        else if ((ch & 0xC0) != 0x80) lines.back().push_back(ch != ' ' && ch != '\t' && ch != '\r');
    }
    return lines;
}
}  // namespace

void Text::Describe(TypeBuilder<Text>& b) {
    b.Base<Graphic>()
        .Field("text", &Text::m_Text)
        .Field("fontSize", &Text::m_FontSize)
        .Field("alignment", &Text::m_Alignment)
        .Field("font", &Text::m_Font)
        .Field("lineSpacing", &Text::m_LineSpacing)
        .Field("richText", &Text::m_RichText);
}

void Text::SetText(std::string text) {
    // Unchanged text returns early and so causes no rebuild.
    if (text == m_Text) return;
    m_Text = std::move(text);
    SetVerticesDirty();
}
void Text::SetFontSize(int size) {
    m_FontSize = size;
    SetVerticesDirty();
}
void Text::SetAlignment(TextAnchor a) {
    m_Alignment = a;
    SetVerticesDirty();
}
void Text::SetLineSpacing(float s) {
    m_LineSpacing = s;
    SetVerticesDirty();
}

float Text::PreferredWidth() const {
    std::size_t longest = 0;
    for (const auto& line : Lines(m_Text)) longest = std::max(longest, line.size());
    // Ten code points at size 14 give 10 * 14 * 0.5 = 70.
    return static_cast<float>(longest) * static_cast<float>(m_FontSize) * 0.5f;
}

float Text::PreferredHeight() const {
    // Lines reports one row even for an empty string, so without this test an empty label would be
    // one line high.
    if (m_Text.empty()) return 0.0f;
    return static_cast<float>(Lines(m_Text).size()) * static_cast<float>(m_FontSize) * m_LineSpacing;
}

void Text::OnPopulateMesh(VertexHelper& vh) const {
    RectTransform* rt = GetRectTransform();
    if (!rt || m_Text.empty()) return;
    Rect r = rt->GetRect();
    auto lines = Lines(m_Text);
    float advance = static_cast<float>(m_FontSize) * 0.5f;
    float lineHeight = static_cast<float>(m_FontSize) * m_LineSpacing;
    // Relies on the anchor values running row by row through a 3x3 grid: value 5 gives col 2 and
    // row 1, right-aligned and vertically centred.
    int col = static_cast<int>(m_Alignment) % 3, row = static_cast<int>(m_Alignment) / 3;
    float blockHeight = lineHeight * static_cast<float>(lines.size());
    // The upper edge of the first line, with y growing upward. For the bottom row it is set so
    // that the last line ends at r.y.
    float top = row == 0 ? r.YMax() : row == 1 ? r.Center().y + blockHeight * 0.5f : r.y + blockHeight;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        // Nothing wraps or clips here: a line wider than the rectangle runs past its edge, on both
        // sides when centred.
        float width = advance * static_cast<float>(lines[li].size());
        float left = col == 0 ? r.x : col == 1 ? r.Center().x - width * 0.5f : r.XMax() - width;
        float y1 = top - lineHeight * static_cast<float>(li), y0 = y1 - lineHeight;
        for (std::size_t ci = 0; ci < lines[li].size(); ++ci) {
            // A blank gets no quad, but ci still moves on, which leaves the gap.
            if (!lines[li][ci]) continue;
            float x0 = left + advance * static_cast<float>(ci), x1 = x0 + advance;
            Color c = GetColor();
            vh.AddUIVertexQuad({UIVertex{{x0, y0, 0}, c, {0, 0}, {}}, UIVertex{{x0, y1, 0}, c, {0, 1}, {}},
                                UIVertex{{x1, y1, 0}, c, {1, 1}, {}}, UIVertex{{x1, y0, 0}, c, {1, 0}, {}}});
        }
    }
}

}  // namespace Engine
