#pragma once

#include "engine/core/Ref.h"
#include "game/gameplay/BlockMotion.h"

#include <cstdint>

namespace Engine {
class ParticleSystem;
class StateAnimator;
class TextLabel;
}  // namespace Engine

/// A block with a multiplier ("x3"): a ball leaving it becomes up to that many balls,
/// once per ball lineage.
class SplitBlockItem : public BlockMotion {
public:
    uint32_t Uid = 0;

    int32_t SplitMultiple() const { return m_SplitMultiple; }

    static void Describe(Engine::TypeBuilder<SplitBlockItem>& b);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnLeaveTrigger(Engine::Collider& other) override;

private:
    Engine::Ref<Engine::TextLabel> m_Text;
    int32_t m_SplitMultiple = 2;
    Engine::Ref<Engine::StateAnimator> m_TextAnim;
    Engine::Ref<Engine::ParticleSystem> m_SplitEffectPS;
    Engine::Ref<Engine::Transform> m_BlockTrans;
};
