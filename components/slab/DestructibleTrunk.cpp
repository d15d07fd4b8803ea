/*
 * Keeps a slab as a grid of polygon sets and applies clip shapes to it with Clipper's boolean
 * operations. Creation validates the settings, registers the slab, builds the face quad and fills
 * the blocks with full squares. Each cut then arrives through ExecuteClip, which narrows the
 * shape's box to a range of blocks, recomputes those it may touch, joins all block walls into one
 * edge mesh and paints the mask. Block polygons are slab-local fixed point, while clips come in
 * world coordinates and are shifted first.
 */
#include "components/slab/DestructibleTrunk.h"

#include "components/slab/DestructibleTerrainManager.h"
#include "components/slab/DestructibleTrunkFaceRenderer.h"
#include "components/slab/IClip.h"
#include "components/slab/VectorEx.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFieldTraits.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using ClipperLib::Paths;

Paths RunClipper(const Paths& subject, const ClipperLib::Path& clip, ClipperLib::ClipType op) {
    ClipperLib::Clipper c;
    c.AddPaths(subject, ClipperLib::ptSubject, true);
    c.AddPath(clip, ClipperLib::ptClip, true);
    Paths out;
    c.Execute(op, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return out;
}

/// The block index of a world coordinate, rounded down and kept within [-1, count] so a far
/// coordinate neither overflows nor wraps.
int BlockIndex(float world, float origin, float blockSize, int count) {
    // Clamping comes before the cast because converting an out-of-range value to int is undefined.
    // With origin 0, block size 1 and count 10, a coordinate of -0.2 gives -1 and 12.5 gives 10.
    // The negated test below also sends NaN to -1.
    const double f = std::floor((static_cast<double>(world) - origin) / blockSize);
    if (!(f >= -1)) return -1;
    return f > count ? count : static_cast<int>(f);
}

}  // namespace

void DestructibleTrunk::CheckSettings(const Settings& s) {
    if (s.ResolutionX < 1 || s.ResolutionY < 1 || s.ResolutionX > MaxResolution || s.ResolutionY > MaxResolution)
        throw Engine::ArgumentOutOfRangeError("DestructibleTrunk: the resolution " + std::to_string(s.ResolutionX) + " x " +
                                              std::to_string(s.ResolutionY) + " must be within 1.." +
                                              std::to_string(MaxResolution) + " a side");
    if (!(s.BlockSize > 0) || !std::isfinite(s.BlockSize))
        throw Engine::ArgumentOutOfRangeError("DestructibleTrunk: the block size " + std::to_string(s.BlockSize) +
                                              " must be positive");
    if (!std::isfinite(s.Depth))
        throw Engine::ArgumentOutOfRangeError("DestructibleTrunk: the depth " + std::to_string(s.Depth) + " must be finite");
    // The far corner in fixed point: OverflowError for a slab the clipper cannot hold.
    (void)VectorEx::ToFixed(static_cast<float>(std::max(s.ResolutionX, s.ResolutionY)) * s.BlockSize);
}

// The check reads m_Settings because the parameter has already been moved from.
DestructibleTrunk::DestructibleTrunk(Settings settings) : m_Settings(std::move(settings)) { CheckSettings(m_Settings); }

Engine::Vec2 DestructibleTrunk::Size() const {
    return {static_cast<float>(m_Settings.ResolutionX), static_cast<float>(m_Settings.ResolutionY)};
}

void DestructibleTrunk::OnCreate() {
    try {
        // Needed even after the checking constructor, since the setters registered in Describe
        // store values without a range check.
        CheckSettings(m_Settings);
    } catch (const Engine::Error& e) {
        // Settings a template gave: the slab stays empty and takes no cuts.
        Engine::Log::Errorf("slab '{}' is not built: {}", Owner().Name(), e.what());
        // Leaving before AddSubject keeps m_Blocks empty and m_Registered false, so ExecuteClip
        // returns at once and OnDestroy removes nothing.
        return;
    }
    DestructibleTerrainManager::Instance().AddSubject(*this);
    m_Registered = true;
    const int rx = m_Settings.ResolutionX, ry = m_Settings.ResolutionY;
    m_Width = static_cast<float>(rx) * m_Settings.BlockSize;
    m_Height = static_cast<float>(ry) * m_Settings.BlockSize;
    m_BlockSizeScaled = VectorEx::ToFixed(m_Settings.BlockSize);
    // Looked up only here, so a face renderer added later is not picked up; without one the slab
    // is still cut but no mask is painted.
    m_Renderer = GetComponent<DestructibleTrunkFaceRenderer>();

    m_Blocks.assign(static_cast<std::size_t>(rx) * static_cast<std::size_t>(ry), {});

    m_FaceMesh = std::make_shared<Engine::Mesh>();
    m_FaceMesh->SetName("FaceMesh");
    m_FaceMesh->SetGeometry({{0, 0, 0}, {0, m_Height, 0}, {m_Width, m_Height, 0}, {m_Width, 0, 0}}, {0, 1, 3, 3, 1, 2},
                            std::vector<Engine::Vec3>(4, {0, 0, -1}), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    Engine::SceneObject* face = Engine::SceneObject::Create("FaceVisual", &GetTransform());
    face->GetTransform().SetLocalPosition({});
    face->AddComponent<Engine::MeshFilter>().SetMesh(m_FaceMesh);
    auto& faceRenderer = face->AddComponent<Engine::MeshRenderer>();
    if (m_Settings.FaceMaterial) {
        if (m_Renderer) m_Settings.FaceMaterial->SetTexture("_MaskTex", m_Renderer->MaskTexture());
        faceRenderer.SetSharedMaterial(m_Settings.FaceMaterial);
    }
    m_FaceVisual = face;

    m_EdgeMesh = std::make_shared<Engine::Mesh>();
    m_EdgeMesh->SetName("EdgeMesh");
    Engine::SceneObject* edge = Engine::SceneObject::Create("EdgeVisual", &GetTransform());
    edge->GetTransform().SetLocalPosition({});
    edge->AddComponent<Engine::MeshFilter>().SetMesh(m_EdgeMesh);
    auto& edgeRenderer = edge->AddComponent<Engine::MeshRenderer>();
    if (m_Settings.EdgeMaterial) edgeRenderer.SetSharedMaterial(m_Settings.EdgeMaterial);
    m_EdgeVisual = edge;

    const std::int64_t s = m_BlockSizeScaled;
    for (int j = 0; j < ry; ++j)
        for (int i = 0; i < rx; ++i) {
            // Corners are integer multiples of the scaled block size, so neighbours share exactly
            // equal edges. Block (2, 1) spans 2s to 3s in x and s to 2s in y, and with rx = 10 it
            // is stored at index 12.
            ClipperLib::Path square{{i * s, (j + 1) * s}, {i * s, j * s}, {(i + 1) * s, j * s}, {(i + 1) * s, (j + 1) * s}};
            m_Blocks[static_cast<std::size_t>(i + rx * j)].UpdateSubEdgeMesh({square}, m_Settings.Depth);
        }
    RebuildEdgeMesh();
}

void DestructibleTrunk::OnDestroy() {
    // The manager holds a raw pointer, which would dangle if the slab went away still registered.
    if (m_Registered) DestructibleTerrainManager::Instance().RemoveSubject(*this);
    m_Registered = false;
}

void DestructibleTrunk::ExecuteClip(const IClip& clip, ClipType clipType) {
    // A slab that was not built has no edge mesh either, and RebuildEdgeMesh would dereference
    // null.
    if (m_Blocks.empty()) return;
    const Engine::Vec3 position = GetTransform().Position();
    const Engine::Vec2 o{position.x, position.y};
    const ClipperLib::IntPoint origin = VectorEx::ToVector2i(o);
    const int rx = m_Settings.ResolutionX, ry = m_Settings.ResolutionY;
    const float bs = m_Settings.BlockSize;
    const ClipBounds bounds = clip.GetBounds();
    // Rounded down, not toward zero: a clip just left of or below the slab lies outside it.
    const int i0 = std::max(0, BlockIndex(bounds.LowerPoint.x, o.x, bs, rx));
    const int j0 = std::max(0, BlockIndex(bounds.LowerPoint.y, o.y, bs, ry));
    const int i1 = std::min(rx - 1, BlockIndex(bounds.UpperPoint.x, o.x, bs, rx));
    const int j1 = std::min(ry - 1, BlockIndex(bounds.UpperPoint.y, o.y, bs, ry));
    // A box wholly off the grid leaves an index outside it. For 10 blocks of size 1 at origin 0, a
    // box from 2.3 to 4.1 covers blocks 2 to 4; one from 12 to 13 starts at 10 and one ending at
    // -0.2 ends at -1, so both of those return here.
    if (i0 > rx - 1 || j0 > ry - 1 || i1 < 0 || j1 < 0) return;

    ClipperLib::Path local = clip.GetVertices();
    for (auto& p : local) {
        p.X -= origin.X;
        p.Y -= origin.Y;
    }
    const std::int64_t s = m_BlockSizeScaled;
    for (int i = i0; i <= i1; ++i)
        for (int j = j0; j <= j1; ++j) {
            // The centre is in world coordinates, as CheckBlockOverlapping expects. A false answer
            // skips the block altogether, so that test may err only towards true.
            const Engine::Vec2 centre{o.x + (static_cast<float>(i) + 0.5f) * bs, o.y + (static_cast<float>(j) + 0.5f) * bs};
            if (!clip.CheckBlockOverlapping(centre, bs)) continue;
            DestructibleBlock& block = m_Blocks[static_cast<std::size_t>(i + rx * j)];
            Paths result;
            if (clipType == ClipType::Sub) {
                // A block cut away entirely gets an empty result and so no walls, but it keeps its
                // place in the grid and a later Add can fill it.
                result = RunClipper(block.Polygons, local, ClipperLib::ctDifference);
            } else {
                const ClipperLib::Path square{{i * s, (j + 1) * s}, {i * s, j * s}, {(i + 1) * s, j * s}, {(i + 1) * s, (j + 1) * s}};
                // The union can reach into neighbouring cells, so it is trimmed to this block's
                // square; otherwise adjacent blocks would hold the same material twice.
                result = RunClipper(RunClipper(block.Polygons, local, ClipperLib::ctUnion), square,
                                    ClipperLib::ctIntersection);
            }
            block.UpdateSubEdgeMesh(std::move(result), m_Settings.Depth);
        }
    // Done once after the loop because it copies the walls of the whole grid. Its event fires
    // before the mask is painted below, so a listener that reads the mask still sees it without
    // this cut.
    RebuildEdgeMesh();
    if (DestructibleTrunkFaceRenderer* r = m_Renderer.Get())
        if (auto mesh = clip.GetMesh()) r->DrawBrushInTrunkSpace(*mesh, o, {m_Width, m_Height}, clipType);
}

void DestructibleTrunk::RebuildEdgeMesh() {
    std::vector<Engine::Vec3> vertices, normals;
    std::vector<Engine::Vec2> uvs;
    std::vector<int> triangles;
    std::size_t vertexCount = 0, triangleCount = 0;
    for (const DestructibleBlock& b : m_Blocks) {
        vertexCount += b.SubVertices.size();
        triangleCount += b.SubTriangles.size();
    }
    vertices.reserve(vertexCount);
    normals.reserve(vertexCount);
    uvs.reserve(vertexCount);
    triangles.reserve(triangleCount);
    for (const DestructibleBlock& b : m_Blocks) {
        // Each block numbers its vertices from 0, so its indices are shifted by the vertices
        // already joined: after one full square with 8 vertices, the next block's index 3 becomes
        // 11.
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), b.SubVertices.begin(), b.SubVertices.end());
        normals.insert(normals.end(), b.SubNormals.begin(), b.SubNormals.end());
        uvs.insert(uvs.end(), b.SubTexCoords.begin(), b.SubTexCoords.end());
        for (int t : b.SubTriangles) triangles.push_back(base + t);
    }
    m_EdgeMesh->SetGeometry(std::move(vertices), std::move(triangles), std::move(normals), std::move(uvs));
    m_OnMeshUpdate.Invoke();
}

void DestructibleTrunk::Describe(Engine::TypeBuilder<DestructibleTrunk>& b) {
    b.Base<Engine::Behaviour>();
    // The settings live in one struct; each is still a field of its own in templates.
    auto setting = [&b]<typename M>(std::string name, M Settings::*member) {
        Engine::FieldInfo f;
        f.Name = std::move(name);
        f.Type = typeid(M);
        f.Get = [member](const void* o) -> std::any { return static_cast<const DestructibleTrunk*>(o)->m_Settings.*member; };
        std::string fieldName = f.Name;
        f.Set = [member, fieldName](void* o, const std::any& value) {
            // The pointer form of any_cast yields null on a mismatch instead of throwing, and it
            // wants the exact type: an int offered to the float blockSize is refused. Ranges are
            // left to OnCreate.
            const M* v = std::any_cast<M>(&value);
            if (!v) throw Engine::InvalidCastError("field " + fieldName + " cannot take a value of this type");
            static_cast<DestructibleTrunk*>(o)->m_Settings.*member = *v;
        };
        f.Read = [member](void* o, const nlohmann::json& j, Engine::TemplateReader& r) {
            Engine::FieldTraits<M>::Read(j, static_cast<DestructibleTrunk*>(o)->m_Settings.*member, r);
        };
        f.Copy = [member](const void* src, void* dst, const Engine::CloneMap& map) {
            Engine::FieldTraits<M>::Copy(static_cast<const DestructibleTrunk*>(src)->m_Settings.*member,
                                         static_cast<DestructibleTrunk*>(dst)->m_Settings.*member, map);
        };
        b.Info().Fields.push_back(std::move(f));
    };
    setting("resolutionX", &Settings::ResolutionX);
    setting("resolutionY", &Settings::ResolutionY);
    setting("blockSize", &Settings::BlockSize);
    setting("depth", &Settings::Depth);
    setting("faceMaterial", &Settings::FaceMaterial);
    setting("edgeMaterial", &Settings::EdgeMaterial);
}
