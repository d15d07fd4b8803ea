/*
 * Builds indexed triangles and converts them to and from a flat triangle list. Indices enter
 * either through AddTriangle, which checks them, or along with their vertices from a stream, so
 * each stored index has a vertex; GetUIVertexStream relies on this and reads unchecked.
 */
#include "engine/ui/VertexHelper.h"

#include "engine/core/Error.h"

#include <string>

namespace Engine {

void VertexHelper::Check(int i) const {
    if (i < 0 || i >= CurrentVertCount())
        throw IndexOutOfRangeError("vertex " + std::to_string(i) + " of " + std::to_string(CurrentVertCount()));
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    // All three are checked before the insert, so a throw leaves the index list unchanged.
    Check(a);
    Check(b);
    Check(c);
    m_Indices.insert(m_Indices.end(), {a, b, c});
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    int start = CurrentVertCount();
    for (const UIVertex& v : quad) m_Vertices.push_back(v);
    // Two triangles share a diagonal: with start 4 they are 4, 5, 6 and 6, 7, 4.
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    Clear();
    // Leftover vertices are dropped: a stream of 8 yields 6, two triangles.
    std::size_t whole = stream.size() - stream.size() % 3;
    for (std::size_t i = 0; i < whole; ++i) {
        m_Vertices.push_back(stream[i]);
        m_Indices.push_back(static_cast<int>(i));
    }
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& out) const {
    out.clear();
    out.reserve(m_Indices.size());
    for (int i : m_Indices) out.push_back(m_Vertices[static_cast<std::size_t>(i)]);
}

UIVertex VertexHelper::GetVertex(int i) const {
    Check(i);
    return m_Vertices[static_cast<std::size_t>(i)];
}

void VertexHelper::SetVertex(int i, const UIVertex& v) {
    Check(i);
    m_Vertices[static_cast<std::size_t>(i)] = v;
}

}  // namespace Engine
