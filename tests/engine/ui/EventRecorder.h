/*
 * Turns pointer events into text that UI tests can compare. Every handler passes through one
 * private helper, which appends a line to a log that several recorders may share, so the order of
 * events across objects is visible. The same helper keeps a copy of the event data for closer
 * checks. Enter and exit are recorded only on request.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IDropHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

#include <string>
#include <vector>

namespace UiTest {

/// Writes "<object>:<event>" into a shared log for every pointer event it gets.
class EventRecorder : public Engine::Behaviour,
                      public Engine::IPointerDownHandler,
                      public Engine::IPointerUpHandler,
                      public Engine::IPointerClickHandler,
                      public Engine::IPointerEnterHandler,
                      public Engine::IPointerExitHandler,
                      public Engine::IInitializePotentialDragHandler,
                      public Engine::IBeginDragHandler,
                      public Engine::IDragHandler,
                      public Engine::IEndDragHandler,
                      public Engine::IDropHandler {
public:
    // Both arguments have defaults, so the component can be added without any. Without a log,
    // events are still collected in Seen.
    explicit EventRecorder(std::vector<std::string>* log = nullptr, bool hover = false) : m_Log(log), m_Hover(hover) {}

    void OnPointerDown(Engine::PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(Engine::PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(Engine::PointerEventData& e) override { Note("click", e); }
    // With hover off, the event is dropped entirely and reaches neither the log nor Seen.
    void OnPointerEnter(Engine::PointerEventData& e) override {
        if (m_Hover) Note("enter", e);
    }
    void OnPointerExit(Engine::PointerEventData& e) override {
        if (m_Hover) Note("exit", e);
    }
    void OnInitializePotentialDrag(Engine::PointerEventData& e) override { Note("potential", e); }
    void OnBeginDrag(Engine::PointerEventData& e) override { Note("begin", e); }
    void OnDrag(Engine::PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(Engine::PointerEventData& e) override { Note("end", e); }
    void OnDrop(Engine::PointerEventData& e) override { Note("drop", e); }

    // Copies in order of arrival, so each entry keeps the field values the event had at that
    // moment, even if the caller changes the event later.
    std::vector<Engine::PointerEventData> Seen;

private:
    // On an object named "Button", a press adds "Button:down".
    void Note(const char* what, const Engine::PointerEventData& e) {
        if (m_Log) m_Log->push_back(Name() + ":" + what);
        Seen.push_back(e);
    }
    // Not owned and possibly null. The vector must outlive every recorder that writes to it.
    std::vector<std::string>* m_Log;
    bool m_Hover;
};

}  // namespace UiTest
