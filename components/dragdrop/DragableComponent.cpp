/*
 * Moves its object after the pointer during a drag and offers it to a drop target on release. The
 * begin, drag and end calls set m_Dragging and the target point m_CurPos; OnFrame does the actual
 * movement, so the glide goes on while the pointer rests. A copy of the latest event sits in one
 * file-wide slot for CurrentEventData.
 */
#include "components/dragdrop/DragableComponent.h"

#include "components/dragdrop/DragPointer.h"
#include "components/dragdrop/DropTargets.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

#include <optional>

namespace {
std::optional<Engine::PointerEventData> g_CurrentEvent;
}

const Engine::PointerEventData* DragableComponent::CurrentEventData() {
    return g_CurrentEvent ? &*g_CurrentEvent : nullptr;
}

Engine::SceneObject* DragableComponent::Dropped() const {
    Engine::SceneObject* o = m_Owner.Get();
    return o ? o : &Owner();
}

void DragableComponent::OnCreate() { m_OriginPos = GetTransform().LocalPosition(); }

void DragableComponent::OnDisable() {
    if (!m_Dragging) return;
    m_Dragging = false;
    g_CurrentEvent.reset();
}

void DragableComponent::OnBeginDrag(Engine::PointerEventData& eventData) {
    if (!m_Active || m_Dragging) return;
    m_Dragging = true;
    m_OnBegin.Invoke();
    g_CurrentEvent = eventData;
}

void DragableComponent::OnDrag(Engine::PointerEventData& eventData) {
    if (!m_Dragging) return;
    g_CurrentEvent = eventData;
    // Without a world point m_CurPos keeps its previous value, and the glide goes on towards that.
    if (auto p = DragPointer::WorldPoint(eventData)) m_CurPos = *p;
    else Engine::Log::Errorf("DragableComponent on '{}': the pointer at ({}, {}) has no world point", Owner().Name(),
                             eventData.Position.x, eventData.Position.y);
}

void DragableComponent::OnFrame() {
    if (!m_Dragging || m_CurPos == Engine::Vec3{}) return;
    // At speed 20 a 0.02 s frame gives 0.4, so the object covers 40% of the remaining distance and
    // slows as it nears the pointer.
    const float t = Engine::Runtime::Get().GetTime().DeltaTime() * m_Speed;
    GetTransform().SetPosition(Engine::Vec3::Lerp(GetTransform().Position(), m_CurPos, t));
}

void DragableComponent::OnEndDrag(Engine::PointerEventData& eventData) {
    if (!m_Dragging) return;
    if (m_ResetPosOnDrop) GetTransform().SetLocalPosition(m_OriginPos);
    // Cleared before the handlers run, so if one disables this component, OnDisable sees no drag
    // to cancel.
    m_Dragging = false;
    // Looked up before the end handlers, which may move or hide what lies under the pointer.
    const auto hits = DropTargets::Under(eventData.Position);
    const Engine::Ref<DragableComponent> self(this);
    m_OnEnd.Invoke();
    // An end handler may destroy the dragged object: then nothing is dropped.
    if (self) DropTargets::Deliver(hits, Owner(), *Dropped(), eventData);
    // Cleared last, so the end handlers and the drop target can still read the event. The slot is
    // no member, so it can be reset even when the object is gone.
    g_CurrentEvent.reset();
}

void DragableComponent::Describe(Engine::TypeBuilder<DragableComponent>& b) {
    b.Base<Engine::Behaviour>()
        .Field("owner", &DragableComponent::m_Owner)
        .Field("active", &DragableComponent::m_Active)
        .Field("resetPosOnDrop", &DragableComponent::m_ResetPosOnDrop)
        .Field("speed", &DragableComponent::m_Speed);
}
