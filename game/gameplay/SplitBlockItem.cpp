/*
 * Shows a multiplier on a block and splits the balls that leave its trigger. OnCreate fills in the
 * label, animator and particle parts, and OnFirstFrame writes the label and takes a uid.
 * OnLeaveTrigger hands that uid to the ball, which uses it to tell whether this block may still
 * split it.
 */
#include "game/gameplay/SplitBlockItem.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/animation/StateAnimator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextLabel.h"
#include "game/core/PlayEvents.h"
#include "game/core/UidFactory.h"
#include "game/gameplay/LauncherObject.h"

void SplitBlockItem::Describe(Engine::TypeBuilder<SplitBlockItem>& b) {
    b.Base<BlockMotion>()
        .Field("m_Text", &SplitBlockItem::m_Text)
        .Field("m_SplitMultiple", &SplitBlockItem::m_SplitMultiple)
        .Field("m_TextAnim", &SplitBlockItem::m_TextAnim)
        .Field("m_SplitEffectPS", &SplitBlockItem::m_SplitEffectPS)
        .Field("m_BlockTrans", &SplitBlockItem::m_BlockTrans);
}

void SplitBlockItem::OnCreate() {
    // A level file adds this component to a block body from another template, whose parts
    // it cannot name: find them below.
    Engine::SceneObject& own = Owner();
    // References set through the fields win; the search fills only empty ones.
    if (!m_Text) m_Text = own.GetComponentInChildren<Engine::TextLabel>(true);
    if (!m_TextAnim) m_TextAnim = own.GetComponentInChildren<Engine::StateAnimator>(true);
    if (!m_SplitEffectPS) m_SplitEffectPS = own.GetComponentInChildren<Engine::ParticleSystem>(true);
    if (Engine::ParticleSystem* ps = m_SplitEffectPS.Get()) ps->Stop();
}

void SplitBlockItem::OnFirstFrame() {
    if (Engine::TextLabel* label = m_Text.Get()) label->SetText("x" + std::to_string(m_SplitMultiple));
    Uid = UidFactory::Instance().GetUid();
    TakeDefaultPos();
}

void SplitBlockItem::OnLeaveTrigger(Engine::Collider& other) {
    LauncherObject* ball = other.Owner().GetComponent<LauncherObject>();
    if (!ball || !ball->IsActiveAndEnabled() || ball->CanNotSplit(Uid)) return;
    // The ball itself counts as one of the results, so a multiplier of 3 passes 2.
    ball->Split(m_SplitMultiple - 1, Uid);
    PlayEvents::Instance().Split();
    if (Engine::ParticleSystem* ps = m_SplitEffectPS.Get()) {
        // Stopping first restarts an effect that is still running from an earlier ball.
        ps->Stop();
        ps->Play();
    }
    // Replays only once the current state has practically run out, so balls in quick succession do
    // not keep cutting the animation short.
    if (Engine::StateAnimator* anim = m_TextAnim.Get())
        if (anim->CurrentState(0).NormalizedTime > 0.999f) anim->Play("fenlie", 0, 0.0f);
}
