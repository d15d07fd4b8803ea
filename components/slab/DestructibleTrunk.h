#pragma once

#include "components/slab/DestructibleBlock.h"
#include "components/slab/IDestructible.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class Material;
class Mesh;
class SceneObject;
}  // namespace Engine

class DestructibleTrunkFaceRenderer;

/// A flat slab in the world x-y plane that clippers cut: a grid of square blocks, each with
/// the polygons of material still in it. After every cut it rebuilds its edge mesh (walls
/// `depth` deep along +z) and paints the cut into its face's mask. Needs a
/// DestructibleTrunkFaceRenderer on its object, added before it.
class DestructibleTrunk : public Engine::Behaviour, public IDestructible {
public:
    struct Settings {
        int ResolutionX = 10, ResolutionY = 10;
        float BlockSize = 1;
        float Depth = 1;
        std::shared_ptr<Engine::Material> FaceMaterial, EdgeMaterial;
    };

    /// Blocks a side at most: a million blocks, each a texel of the mask at least.
    static constexpr int MaxResolution = 1024;

    DestructibleTrunk() = default;
    /// ArgumentOutOfRangeError for a resolution outside 1..MaxResolution, a block size that is
    /// not positive or a slab beyond the fixed-point range (OverflowError). Settings read from
    /// a template are checked the same way when the slab is created; bad ones are logged and
    /// leave the slab empty.
    explicit DestructibleTrunk(Settings settings);
    static void CheckSettings(const Settings& settings);

    void ExecuteClip(const IClip& clip, ClipType clipType) override;

    /// The resolution as a 2D vector.
    Engine::Vec2 Size() const;
    float Width() const { return m_Width; }
    float Height() const { return m_Height; }
    float BlockSize() const { return m_Settings.BlockSize; }
    std::int64_t BlockSizeScaled() const { return m_BlockSizeScaled; }
    const Settings& GetSettings() const { return m_Settings; }
    /// Block (i, j) at i + ResolutionX × j.
    const std::vector<DestructibleBlock>& Blocks() const { return m_Blocks; }
    const std::shared_ptr<Engine::Mesh>& EdgeMesh() const { return m_EdgeMesh; }
    const std::shared_ptr<Engine::Mesh>& FaceMesh() const { return m_FaceMesh; }
    Engine::SceneObject* EdgeVisual() const { return m_EdgeVisual.Get(); }
    Engine::SceneObject* FaceVisual() const { return m_FaceVisual.Get(); }
    DestructibleTrunkFaceRenderer* FaceRenderer() const { return m_Renderer.Get(); }
    /// Raised after each rebuild of the edge mesh.
    Engine::Event<void()>& OnMeshUpdate() { return m_OnMeshUpdate; }
    static void Describe(Engine::TypeBuilder<DestructibleTrunk>& b);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void RebuildEdgeMesh();

    Settings m_Settings;
    float m_Width = 0, m_Height = 0;
    std::int64_t m_BlockSizeScaled = 0;
    std::vector<DestructibleBlock> m_Blocks;
    std::shared_ptr<Engine::Mesh> m_FaceMesh, m_EdgeMesh;
    Engine::Ref<Engine::SceneObject> m_FaceVisual, m_EdgeVisual;
    Engine::Ref<DestructibleTrunkFaceRenderer> m_Renderer;
    Engine::Event<void()> m_OnMeshUpdate;
    bool m_Registered = false;
};
