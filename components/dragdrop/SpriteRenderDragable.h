#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"

/// A sprite in the world the pointer drags, drawn on top (sorting layer "drag", order 100)
/// while dragged, keeping its depth; on release the first drop target under the pointer
/// other than itself gets this object.
class SpriteRenderDragable : public Engine::Behaviour,
                             public Engine::IBeginDragHandler,
                             public Engine::IDragHandler,
                             public Engine::IEndDragHandler {
public:
    static constexpr const char* DragLayer = "drag";
    static constexpr int DragOrder = 100;

    bool IsDraging() const { return m_Dragging; }
    bool Active() const { return m_Active; }
    void SetActive(bool on) { m_Active = on; }
    float Speed() const { return m_Speed; }
    void SetSpeed(float s) { m_Speed = s; }
    Engine::Event<void()>& OnBeginDragEvent() { return m_OnBegin; }
    Engine::Event<void()>& OnEndDragEvent() { return m_OnEnd; }
    static void Describe(Engine::TypeBuilder<SpriteRenderDragable>& b);

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

protected:
    /// A drag in progress is dropped with the component: no end callback, no drop; the
    /// sprite leaves the drag layer.
    void OnDisable() override;

private:
    void OnFrame() override;
    void Aim(const Engine::PointerEventData& eventData);

    bool m_Active = true;
    float m_Speed = 20;
    bool m_Dragging = false;
    Engine::Vec3 m_CurPos;
    Engine::Vec3 m_StartPos;
    Engine::Event<void()> m_OnBegin, m_OnEnd;
};
