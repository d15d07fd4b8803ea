/*
 * Builds the slab and the cutting shapes that the slab tests share, and measures what a cut leaves
 * behind. MakeSlab puts a renderer and a trunk on a new scene object. PolygonClip fixes its
 * outline, mesh and bounding box at construction and only reads them afterwards. The measuring
 * helpers look at the result from two sides: the areas come from the blocks' polygons, the texel
 * count from the painted mask.
 */
#pragma once

#include "components/slab/DestructibleTrunk.h"
#include "components/slab/DestructibleTrunkFaceRenderer.h"
#include "components/slab/IClip.h"
#include "components/slab/Triangulate.h"
#include "components/slab/VectorEx.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace SlabTest {

/// A slab of `rx` × `ry` blocks of `block` units at `at`.
inline DestructibleTrunk& MakeSlab(int rx, int ry, float block, Engine::Vec3 at = {}) {
    Engine::SceneObject* o = Engine::SceneObject::Create("Slab");
    o->GetTransform().SetPosition(at);
    // The renderer goes on first, so it is already on the object when the trunk is constructed.
    o->AddComponent<DestructibleTrunkFaceRenderer>();
    DestructibleTrunk::Settings s;
    s.ResolutionX = rx;
    s.ResolutionY = ry;
    s.BlockSize = block;
    return o->AddComponent<DestructibleTrunk>(s);
}

/// A clipper of any clockwise outline, without a scene object: blocks overlap by bounding box.
class PolygonClip : public IClip {
public:
    // The outline must hold at least one point, because the first one seeds the bounding box.
    explicit PolygonClip(std::vector<Engine::Vec2> outline) : m_Outline(std::move(outline)) {
        std::vector<Engine::Vec3> v;
        for (Engine::Vec2 p : m_Outline) v.push_back({p.x, p.y, 0});
        m_Mesh = std::make_shared<Engine::Mesh>();
        m_Mesh->SetGeometry(v, Triangulate::Execute(m_Outline));
        // Seeding from a real point keeps the box tight: starting at zero, an outline around (10,
        // 10) would reach back to the origin.
        m_Lo = m_Hi = m_Outline[0];
        for (Engine::Vec2 p : m_Outline) {
            m_Lo = {std::min(m_Lo.x, p.x), std::min(m_Lo.y, p.y)};
            m_Hi = {std::max(m_Hi.x, p.x), std::max(m_Hi.y, p.y)};
        }
    }
    static PolygonClip Circle(Engine::Vec2 c, float r, int n = 24) {
        std::vector<Engine::Vec2> pts;
        for (int k = 0; k < n; ++k) {
            // Starts at the bottom and steps clockwise: with n = 4 the angles are -90, -180, -270
            // and -360 degrees, which is bottom, left, top, right.
            const float a = (-360.0f / static_cast<float>(n) * static_cast<float>(k) - 90.0f) * 3.14159265f / 180.0f;
            pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
        }
        return PolygonClip(pts);
    }
    static PolygonClip Box(Engine::Vec2 lo, Engine::Vec2 hi) {
        return PolygonClip({{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}});
    }
    ClipBounds GetBounds() const override { return {m_Lo, m_Hi}; }
    ClipperLib::Path GetVertices() const override {
        ClipperLib::Path out;
        for (Engine::Vec2 p : m_Outline) out.push_back(VectorEx::ToVector2i(p));
        return out;
    }
    std::shared_ptr<Engine::Mesh> GetMesh() const override { return m_Mesh; }
    bool CheckBlockOverlapping(Engine::Vec2 p, float s) const override {
        // `p` is the block's centre and `s` its side. Touching counts: a block of side 1 centred
        // at 0.5 ends at 1 and overlaps a box that begins at 1.
        return p.x + s / 2 >= m_Lo.x && p.x - s / 2 <= m_Hi.x && p.y + s / 2 >= m_Lo.y && p.y - s / 2 <= m_Hi.y;
    }

private:
    std::vector<Engine::Vec2> m_Outline;
    std::shared_ptr<Engine::Mesh> m_Mesh;
    Engine::Vec2 m_Lo, m_Hi;
};

/// Squared world units of material in one block.
inline double BlockArea(const DestructibleBlock& b) {
    double a = 0;
    for (const auto& p : b.Polygons) a += ClipperLib::Area(p);
    // The clipper's areas are signed and in squared fixed-point units, so holes subtract, and the
    // scale is divided out twice: a block of side 1 is 100000 × 100000 units and gives 1.
    return a / (VectorEx::Float2Int64 * static_cast<double>(VectorEx::Float2Int64));
}

inline double SlabArea(const DestructibleTrunk& t) {
    double a = 0;
    for (const auto& b : t.Blocks()) a += BlockArea(b);
    return a;
}

/// Texels of the mask that are cut (alpha below one half).
inline int CutTexels(DestructibleTrunk& t) {
    const Engine::Texture2D& px = t.FaceRenderer()->GetRenderTexture()->Pixels();
    int n = 0;
    // Tests every byte, not just alpha, and divides by the bytes of a texel afterwards. That
    // equals the number of cut texels as long as all channels of a texel lie on the same side of
    // one half.
    for (std::uint8_t a : px.RawData()) n += a < 128 ? 1 : 0;
    return n / px.BytesPerPixel();
}

}  // namespace SlabTest
