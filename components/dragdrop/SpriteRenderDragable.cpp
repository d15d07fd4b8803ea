/*
 * Lets the pointer pull a world sprite along and offers it to a drop target on release.
 * OnBeginDrag starts the drag and lifts the sprite with a SortingGroup, OnDrag only records a
 * target point, and OnFrame does the actual moving. OnEndDrag and OnDisable both end the drag and
 * remove the group, but only OnEndDrag fires the end event and delivers the drop.
 */
#include "components/dragdrop/SpriteRenderDragable.h"

#include "components/dragdrop/DragPointer.h"
#include "components/dragdrop/DropTargets.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/SortingGroup.h"

void SpriteRenderDragable::Aim(const Engine::PointerEventData& eventData) {
    // Without a world point for this event the previous target stays.
    if (auto p = DragPointer::WorldPoint(eventData)) m_CurPos = *p;
}

void SpriteRenderDragable::OnBeginDrag(Engine::PointerEventData&) {
    if (!m_Active || m_Dragging) return;
    m_StartPos = GetTransform().Position();
    m_Dragging = true;
    auto* group = GetComponent<Engine::SortingGroup>();
    if (!group) group = &Owner().AddComponent<Engine::SortingGroup>();
    group->SetSortingLayerName(DragLayer);
    group->SetSortingOrder(DragOrder);
    m_OnBegin.Invoke();
}

void SpriteRenderDragable::OnDisable() {
    if (!m_Dragging) return;
    // With the flag cleared, an OnEndDrag arriving later returns at once, so no end event or drop
    // follows.
    m_Dragging = false;
    if (auto* group = GetComponent<Engine::SortingGroup>()) Engine::SceneObject::Destroy(group);
}

void SpriteRenderDragable::OnDrag(Engine::PointerEventData& eventData) {
    if (m_Active) Aim(eventData);
}

void SpriteRenderDragable::OnFrame() {
    if (!m_Dragging || !m_Active || m_CurPos == Engine::Vec3{}) return;
    // The target takes the depth from the start of the drag, whatever z the pointer's point had.
    m_CurPos.z = m_StartPos.z;
    // A share of the remaining gap, not a fixed distance: speed 20 at 0.01 s covers 0.2 of it, so
    // the sprite slows as it nears the pointer.
    const float t = Engine::Runtime::Get().GetTime().DeltaTime() * m_Speed;
    GetTransform().SetPosition(Engine::Vec3::Lerp(GetTransform().Position(), m_CurPos, t));
}

void SpriteRenderDragable::OnEndDrag(Engine::PointerEventData& eventData) {
    if (!m_Active || !m_Dragging) return;
    Aim(eventData);
    m_Dragging = false;
    // The group goes even when it was there before the drag: the sprite returns to its layer.
    if (auto* group = GetComponent<Engine::SortingGroup>()) Engine::SceneObject::Destroy(group);
    // A handler of the end event may destroy this component; the reference tells, before Owner()
    // is used again.
    const Engine::Ref<SpriteRenderDragable> self(this);
    m_OnEnd.Invoke();
    if (!self) return;
    // The owner is passed twice: as the object to skip among the hits and as the one being
    // dropped.
    DropTargets::Deliver(DropTargets::Under(eventData.Position), Owner(), Owner(), eventData);
}

void SpriteRenderDragable::Describe(Engine::TypeBuilder<SpriteRenderDragable>& b) {
    b.Base<Engine::Behaviour>().Field("active", &SpriteRenderDragable::m_Active).Field("speed", &SpriteRenderDragable::m_Speed);
}
