/*
 * Finds an element's listener or adds one on first use, so repeated Get calls for an element share
 * the same callback fields.
 */
#include "game/ui/UIEventListener.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace UI {

UIEventListener& UIEventListener::Get(Engine::SceneObject& element) {
    if (auto* listener = element.GetComponent<UIEventListener>()) return *listener;
    return element.AddComponent<UIEventListener>();
}

void UIEventListener::Describe(Engine::TypeBuilder<UIEventListener>& b) { b.Base<Engine::Behaviour>(); }

}  // namespace UI
