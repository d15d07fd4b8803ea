#pragma once

#include "engine/ui/UIVertex.h"

#include <array>
#include <vector>

namespace Engine {

/// Indexed geometry of one UI element while it is being built or modified.
class VertexHelper {
public:
    int CurrentVertCount() const { return static_cast<int>(m_Vertices.size()); }
    int CurrentIndexCount() const { return static_cast<int>(m_Indices.size()); }
    void Clear() {
        m_Vertices.clear();
        m_Indices.clear();
    }
    void AddVert(const UIVertex& v) { m_Vertices.push_back(v); }
    void AddVert(Vec3 position, Color tint, Vec2 uv0) { m_Vertices.push_back({position, tint, uv0, {}}); }
    /// Throws IndexOutOfRangeError for an index past the vertices.
    void AddTriangle(int a, int b, int c);
    /// Corners in the order lower-left, upper-left, upper-right, lower-right.
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);
    /// Replaces the geometry by a list of triangles, three vertices each.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
    /// The geometry as a list of triangles, three vertices each.
    void GetUIVertexStream(std::vector<UIVertex>& out) const;
    /// Throws IndexOutOfRangeError for a bad index.
    UIVertex GetVertex(int i) const;
    void SetVertex(int i, const UIVertex& v);

    const std::vector<UIVertex>& Vertices() const { return m_Vertices; }
    const std::vector<int>& Indices() const { return m_Indices; }

private:
    void Check(int i) const;

    std::vector<UIVertex> m_Vertices;
    std::vector<int> m_Indices;
};

}  // namespace Engine
