/*
 * Keeps the debug panel hidden until a long corner press. OnCreate marks the object to survive
 * scene loads before OnFirstFrame starts one, and OnFrame then times the press in m_Timer.
 */
#include "framework/debug/DebugCanvas.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

namespace Vesk {

void DebugCanvas::OnCreate() {
    if (Engine::SceneObject* panel = m_PanelObj.Get()) panel->SetActive(false);
    Engine::SceneObject::KeepAcrossLoads(&Owner());
    // The pointer is read every frame: the event system is there before the first one.
    Engine::EventSystem::Get();
}

void DebugCanvas::OnFirstFrame() {
    if (!m_StartScene.empty()) Engine::Runtime::Get().LoadScene("Scenes/" + m_StartScene);
}

void DebugCanvas::OnFrame() {
    const Engine::PointerEventData* pointer = Engine::EventSystem::Get().Pointer(0);
    // On a 1920 × 1080 screen the corner is x above 1820 and y above 980, with y growing upwards.
    const bool inCorner = pointer && pointer->IsPressed &&
                          pointer->Position.x > static_cast<float>(Engine::Screen::Width()) - CornerSize &&
                          pointer->Position.y > static_cast<float>(Engine::Screen::Height()) - CornerSize;
    if (!inCorner) {
        // Letting go or leaving the corner drops the time gathered, so short presses do not add
        // up.
        m_Timer = 0;
        return;
    }
    m_Timer += Engine::Runtime::Get().GetTime().DeltaTime();
    // The panel is only ever switched on here; this class hides it just once, in OnCreate.
    if (m_Timer > HoldSeconds)
        if (Engine::SceneObject* panel = m_PanelObj.Get()) panel->SetActive(true);
}

void DebugCanvas::Describe(Engine::TypeBuilder<DebugCanvas>& b) {
    b.Base<Engine::Behaviour>()
        .Field("panelObj", &DebugCanvas::m_PanelObj)
        .Field("startScene", &DebugCanvas::m_StartScene);
}

}  // namespace Vesk
