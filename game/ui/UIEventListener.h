/*
 * Lets code react to an element's interface events by assigning a function instead of deriving a
 * component. The engine calls the virtual handlers, each of which passes its field to one of two
 * Call overloads, and Call runs a copy of it with the owning element. Each event has a single
 * field, so assigning a second callback replaces the first.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IDropHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IMoveHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/ISelectHandler.h"
#include "engine/ui/IUpdateSelectedHandler.h"

#include <functional>

namespace UI {

/// Forwards one element's pointer and selection events to callbacks; an empty one is skipped.
class UIEventListener : public Engine::Behaviour,
                        public Engine::IPointerDownHandler,
                        public Engine::IPointerUpHandler,
                        public Engine::IDragHandler,
                        public Engine::IPointerClickHandler,
                        public Engine::IPointerEnterHandler,
                        public Engine::IPointerExitHandler,
                        public Engine::ISelectHandler,
                        public Engine::IUpdateSelectedHandler,
                        public Engine::IDeselectHandler,
                        public Engine::IEndDragHandler,
                        public Engine::IDropHandler,
                        public Engine::IScrollHandler,
                        public Engine::IMoveHandler {
public:
    using PointerDelegate = std::function<void(Engine::SceneObject& element, Engine::PointerEventData& data)>;
    using VoidDelegate = std::function<void(Engine::SceneObject& element)>;

    /// The element's listener, added when it has none.
    static UIEventListener& Get(Engine::SceneObject& element);

    // These three also receive the event data, by reference and only for the duration of the call.
    PointerDelegate onDown, onUp, onDrag;
    // These callbacks learn which element was hit but not the details of the event; the handlers
    // below drop the data.
    VoidDelegate onClick, onEnter, onExit, onSelect, onUpdateSelect, onDeSelect, onDragEnd, onDrop, onScroll, onMove;

    void OnPointerDown(Engine::PointerEventData& e) override { Call(onDown, e); }
    void OnPointerUp(Engine::PointerEventData& e) override { Call(onUp, e); }
    void OnDrag(Engine::PointerEventData& e) override { Call(onDrag, e); }
    void OnPointerClick(Engine::PointerEventData&) override { Call(onClick); }
    void OnPointerEnter(Engine::PointerEventData&) override { Call(onEnter); }
    void OnPointerExit(Engine::PointerEventData&) override { Call(onExit); }
    void OnSelect(Engine::BaseEventData&) override { Call(onSelect); }
    void OnUpdateSelected(Engine::BaseEventData&) override { Call(onUpdateSelect); }
    void OnDeselect(Engine::BaseEventData&) override { Call(onDeSelect); }
    void OnEndDrag(Engine::PointerEventData&) override { Call(onDragEnd); }
    void OnDrop(Engine::PointerEventData&) override { Call(onDrop); }
    void OnScroll(Engine::PointerEventData&) override { Call(onScroll); }
    void OnMove(Engine::AxisEventData&) override { Call(onMove); }

    static void Describe(Engine::TypeBuilder<UIEventListener>& b);

private:
    // Copies, so a callback may replace or clear its own field while it runs.
    void Call(const PointerDelegate& fn, Engine::PointerEventData& e) {
        // The copy owns the captures until the call returns, so a callback that clears its field
        // does not destroy itself while running; the change counts from the next event. State that
        // a callback keeps by value is changed in the copy and lost, so a counter must be captured
        // by reference or pointer. The test also matters: calling an empty std::function throws.
        if (PointerDelegate f = fn) f(Owner(), e);
    }
    void Call(const VoidDelegate& fn) {
        // The same copy and test as above; the number of arguments selects this overload.
        if (VoidDelegate f = fn) f(Owner());
    }
};

}  // namespace UI
