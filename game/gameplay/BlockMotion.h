#pragma once

#include "engine/animation/Ease.h"
#include "engine/animation/Tween.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vec3.h"
#include "game/gameplay/BlockItemAnimType.h"

/// The movement both kinds of block share: one of four patterns, each move a tween of the
/// world position started when the previous one completes, while the game is in play.
/// The side tests measure the offset along the block's own right axis, the axis it moves
/// on, so a rotated block keeps shuttling.
class BlockMotion : public Engine::Behaviour {
public:
    /// Starts the next move of the pattern; nothing unless the game is in play.
    void BlockItemAnim();

    bool NeedAnimation() const { return m_NeedAnimation; }
    void SetNeedAnimation(bool need) { m_NeedAnimation = need; }
    Engine::Vec3 DefaultPos() const { return m_DefaultPos; }
    Engine::Vec3 TargetPos() const { return m_TargetPos; }
    bool IsMoving() const { return m_AnimTween.IsActive(); }

    static void Describe(Engine::TypeBuilder<BlockMotion>& b);

protected:
    /// Both kinds call these from their hooks.
    void TakeDefaultPos();
    void StepMotion();

    void OnFrame() override { StepMotion(); }

    bool m_NeedAnimation = false;
    BlockItemAnimType m_AnimType = BlockItemAnimType::Down;
    float m_HalfAnimTime = 1.0f;
    float m_AnimPosOffset = 1.0f;
    Engine::Ease::Type m_AnimEaseType = Engine::Ease::Linear;
    float m_AnimDownWaitTime = 1.0f;
    Engine::Tween m_AnimTween;
    Engine::Vec3 m_DefaultPos;
    Engine::Vec3 m_TargetPos;
    bool m_IsFirstAnim = true;
};
