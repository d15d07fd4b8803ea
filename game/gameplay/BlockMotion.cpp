/*
 * Moves a block by a chain of tweens: StepMotion starts the first from the frame hook, and each
 * completion calls BlockItemAnim for the next. The target is chosen from where the block stands
 * relative to m_DefaultPos, so TakeDefaultPos must run before any move.
 */
#include "game/gameplay/BlockMotion.h"

#include "engine/animation/Tweens.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/core/GameMain.h"

using namespace Engine;

namespace {
constexpr float DownHeight = -0.495f;
}

void BlockMotion::Describe(TypeBuilder<BlockMotion>& b) {
    b.Base<Behaviour>()
        .Field("m_NeedAnimation", &BlockMotion::m_NeedAnimation)
        .Field("m_AnimType", &BlockMotion::m_AnimType)
        .Field("m_HalfAnimTime", &BlockMotion::m_HalfAnimTime)
        .Field("m_AnimPosOffset", &BlockMotion::m_AnimPosOffset)
        .Field("m_AnimEaseType", &BlockMotion::m_AnimEaseType)
        .Field("m_AnimDownWaitTime", &BlockMotion::m_AnimDownWaitTime);
}

void BlockMotion::TakeDefaultPos() { m_DefaultPos = GetTransform().Position(); }

void BlockMotion::StepMotion() {
    if (m_NeedAnimation) {
        if (!m_AnimTween) BlockItemAnim();
        return;
    }
    // Switching the animation off stops the block where it is, not at its default position.
    m_AnimTween.Kill();
}

void BlockMotion::BlockItemAnim() {
    if (!GameMain::Instance().IsInGame()) return;
    Transform& t = GetTransform();
    const Vec3 pos = t.Position();
    const Vec3 right = t.Right();
    // Signed distance from the default position along the block's right axis.
    const float offset = Vec3::Dot(pos - m_DefaultPos, right);
    float duration = m_HalfAnimTime;
    Tween move;
    switch (m_AnimType) {
        case BlockItemAnimType::Down:
            // Below zero height counts as lowered: the block waits, then rises; otherwise it sinks
            // at once.
            if (pos.y < 0.0f) {
                move = Tweens::MoveY(t, m_DefaultPos.y, m_HalfAnimTime).SetDelay(m_AnimDownWaitTime);
            } else {
                move = Tweens::MoveY(t, DownHeight, m_HalfAnimTime);
            }
            break;
        case BlockItemAnimType::Right:
            // The halfway mark decides the side. With an offset of 1, a block at 0 goes out to 1,
            // and one at 1 returns.
            m_TargetPos = offset < 0.5f * m_AnimPosOffset ? m_DefaultPos + right * m_AnimPosOffset : m_DefaultPos;
            move = Tweens::Move(t, m_TargetPos, duration);
            break;
        case BlockItemAnimType::Left:
            m_TargetPos = offset < -0.5f * m_AnimPosOffset ? m_DefaultPos : m_DefaultPos - right * m_AnimPosOffset;
            move = Tweens::Move(t, m_TargetPos, duration);
            break;
        case BlockItemAnimType::Right_Left:
            // The first move starts in the middle and covers half the later distance, so half the
            // time keeps the speed equal.
            if (m_IsFirstAnim) duration *= 0.5f;
            m_IsFirstAnim = false;
            m_TargetPos = offset < 0.5f * m_AnimPosOffset ? m_DefaultPos + right * m_AnimPosOffset
                                                          : m_DefaultPos - right * m_AnimPosOffset;
            move = Tweens::Move(t, m_TargetPos, duration);
            break;
        default:
            return;
    }
    move.SetEase(m_AnimEaseType).OnComplete([this] { BlockItemAnim(); });
    m_AnimTween = move;
}
