#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/gameplay/GroundBlockItemBase.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class BoxCollider;
class Collider;
class MeshRenderer;
}  // namespace Engine

/// The hole tile: takes one ball into its pot process, and shows it is filled.
/// Empty (uid 0, box collider on), Taken (a ball steering in), Filled (pot materials).
class GroundBlockHoleItem : public GroundBlockItemBase {
public:
    /// Uid of the ball being potted or potted here; 0 = empty.
    uint32_t m_LauncherObjectUid = 0;

    uint32_t Uid() const { return m_Uid; }
    void ChangeCollider(bool isUseMeshCollider);
    void SetBoxColliderState(bool enable);
    /// The filled look: the first material of the hole and of its rim become the pot ones.
    void ChangeHoleMaterials();
    /// Empty again.
    void Recover();
    bool IsFilled() const { return m_IsFilled; }

    static void Describe(Engine::TypeBuilder<GroundBlockHoleItem>& b);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnEnterTrigger(Engine::Collider& other) override;

private:
    Engine::Ref<Engine::Collider> m_MeshCollider;
    Engine::Ref<Engine::BoxCollider> m_BoxCollider;
    Engine::Ref<Engine::MeshRenderer> m_HoleMeshRenderer;
    Engine::Ref<Engine::MeshRenderer> m_HoleEdgeMeshRenderer;
    std::shared_ptr<Engine::Material> m_HolePotMat;
    std::shared_ptr<Engine::Material> m_HoleEdgePotMat;
    std::vector<std::shared_ptr<Engine::Material>> m_HoleMaterials;
    std::vector<std::shared_ptr<Engine::Material>> m_HoleEdgeMaterials;
    uint32_t m_Uid = 0;
    bool m_IsFilled = false;
};
