#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"

/// A UI element the pointer drags and drops onto IDropable targets. While dragged it glides
/// towards the pointer (factor frame time × speed a frame); on release the first drop target
/// under the pointer, other than itself, gets `owner` (its own object when none is set).
class DragableComponent : public Engine::Behaviour,
                          public Engine::IBeginDragHandler,
                          public Engine::IDragHandler,
                          public Engine::IEndDragHandler {
public:
    bool IsDraging() const { return m_Dragging; }
    bool Active() const { return m_Active; }
    void SetActive(bool on) { m_Active = on; }
    bool ResetPosOnDrop() const { return m_ResetPosOnDrop; }
    void SetResetPosOnDrop(bool on) { m_ResetPosOnDrop = on; }
    float Speed() const { return m_Speed; }
    void SetSpeed(float s) { m_Speed = s; }
    Engine::SceneObject* Dropped() const;
    void SetOwner(Engine::SceneObject* owner) { m_Owner = owner; }
    Engine::Vec3 CurPos() const { return m_CurPos; }
    Engine::Event<void()>& OnBeginDragEvent() { return m_OnBegin; }
    Engine::Event<void()>& OnEndDragEvent() { return m_OnEnd; }
    /// The pointer event of the drag in progress, shared by every instance; null between drags.
    static const Engine::PointerEventData* CurrentEventData();
    static void Describe(Engine::TypeBuilder<DragableComponent>& b);

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

protected:
    void OnCreate() override;
    /// A drag in progress is dropped with the component: no end callback, no drop, and the
    /// shared drag event goes (the event system sends no end to a disabled or dead element).
    void OnDisable() override;

private:
    void OnFrame() override;

    Engine::Ref<Engine::SceneObject> m_Owner;
    bool m_Active = true;
    bool m_ResetPosOnDrop = false;
    float m_Speed = 20;
    bool m_Dragging = false;
    Engine::Vec3 m_CurPos;
    Engine::Vec3 m_OriginPos;
    Engine::Event<void()> m_OnBegin, m_OnEnd;
};
