/*
 * Lets a hole tile claim one ball at a time and show when that ball has sunk. A ball that enters
 * the trigger is recorded by uid and told to start its pot process. From then on the ball drives
 * the tile: it calls ChangeHoleMaterials once it is potted, or Recover when it gets away.
 */
#include "game/gameplay/GroundBlockHoleItem.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFieldTraits.h"
#include "game/core/UidFactory.h"
#include "game/gameplay/LauncherObject.h"

void GroundBlockHoleItem::Describe(Engine::TypeBuilder<GroundBlockHoleItem>& b) {
    b.Base<GroundBlockItemBase>()
        .Field("m_MeshCollider", &GroundBlockHoleItem::m_MeshCollider)
        .Field("m_BoxCollider", &GroundBlockHoleItem::m_BoxCollider)
        .Field("m_HoleMeshRenderer", &GroundBlockHoleItem::m_HoleMeshRenderer)
        .Field("m_HoleEdgeMeshRenderer", &GroundBlockHoleItem::m_HoleEdgeMeshRenderer)
        .Field("m_HolePotMat", &GroundBlockHoleItem::m_HolePotMat)
        .Field("m_HoleEdgePotMat", &GroundBlockHoleItem::m_HoleEdgePotMat);
}

void GroundBlockHoleItem::OnCreate() {
    m_Uid = UidFactory::Instance().GetUid();
    // The whole material lists are kept, so that ChangeHoleMaterials can swap slot 0 and hand the
    // other slots back as they were.
    if (auto* r = m_HoleMeshRenderer.Get()) m_HoleMaterials = r->SharedMaterials();
    if (auto* r = m_HoleEdgeMeshRenderer.Get()) m_HoleEdgeMaterials = r->SharedMaterials();
}

void GroundBlockHoleItem::OnEnable() { ChangeCollider(false); }

// The two colliders are switched in opposition; OnEnable starts with the box on and the mesh off.
void GroundBlockHoleItem::ChangeCollider(bool isUseMeshCollider) {
    if (auto* c = m_MeshCollider.Get()) c->SetEnabled(isUseMeshCollider);
    SetBoxColliderState(!isUseMeshCollider);
}

void GroundBlockHoleItem::SetBoxColliderState(bool enable) {
    if (auto* c = m_BoxCollider.Get()) c->SetEnabled(enable);
}

void GroundBlockHoleItem::OnEnterTrigger(Engine::Collider& other) {
    // A non-zero uid means the tile is taken. CanPot also refuses a ball that another hole holds,
    // so two tiles never steer the same ball.
    if (m_LauncherObjectUid != 0) return;
    LauncherObject* ball = other.Owner().GetComponent<LauncherObject>();
    if (!ball || !ball->CanPot()) return;
    m_LauncherObjectUid = ball->Uid;
    ball->SetStartPotProcessFlag(this);
    SetBoxColliderState(false);
}

void GroundBlockHoleItem::ChangeHoleMaterials() {
    if (!m_HoleMaterials.empty()) m_HoleMaterials[0] = m_HolePotMat;
    if (!m_HoleEdgeMaterials.empty()) m_HoleEdgeMaterials[0] = m_HoleEdgePotMat;
    if (auto* r = m_HoleMeshRenderer.Get()) r->SetSharedMaterials(m_HoleMaterials);
    if (auto* r = m_HoleEdgeMeshRenderer.Get()) r->SetSharedMaterials(m_HoleEdgeMaterials);
    m_IsFilled = true;
}

void GroundBlockHoleItem::Recover() {
    m_LauncherObjectUid = 0;
    SetBoxColliderState(true);
}
