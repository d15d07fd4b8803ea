#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

#include <string_view>

namespace Vesk {

/// Passes animation events on: `SendEvent(name)` runs the registered method `name` (no
/// arguments) of each component of `eventListener` that has one, and logs the event.
class AnimEventSender : public Engine::Behaviour {
public:
    void SetEventListener(Engine::SceneObject* listener) { m_EventListener = Engine::Ref<Engine::SceneObject>(listener); }
    /// How many methods ran.
    int SendEvent(std::string_view name);

    static void Describe(Engine::TypeBuilder<AnimEventSender>& b);

private:
    Engine::Ref<Engine::SceneObject> m_EventListener;
};

}  // namespace Vesk
