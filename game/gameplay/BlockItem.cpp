/*
 * Sets up a block's collider as solid or trigger and reports ball hits to the play events and the
 * table's lights.
 */
#include "game/gameplay/BlockItem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/core/PlayEvents.h"
#include "game/gameplay/LauncherObject.h"
#include "game/gameplay/TableController.h"

void BlockItem::Describe(Engine::TypeBuilder<BlockItem>& b) {
    b.Base<BlockMotion>()
        .Field("m_CanRebound", &BlockItem::m_CanRebound)
        .Field("m_WallPosType", &BlockItem::m_WallPosType);
}

void BlockItem::OnFirstFrame() {
    TakeDefaultPos();
    m_BlockCollider = Owner().GetComponent<Engine::BoxCollider>();
    // Applied once, on the first frame; a later SetCanRebound does not change the collider.
    if (Engine::BoxCollider* c = m_BlockCollider.Get()) c->SetTrigger(!m_CanRebound);
}

void BlockItem::OnCollisionStart(const Engine::Collision& collision) {
    if (collision.Other && collision.Other->Owner().GetComponent<LauncherObject>())
        PlayEvents::Instance().Rebounded(collision.RelativeVelocity.Length());
    // Inner blocks never flash the table, and GetContact(0) needs at least one contact.
    if (m_WallPosType == WallPosType::Inner || collision.ContactCount < 1) return;
    if (TableController* table = TableController::Instance())
        table->StartLineFlash(m_WallPosType, collision.GetContact(0).Point);
}
