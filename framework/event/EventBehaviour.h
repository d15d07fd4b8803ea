#pragma once

#include "engine/core/Behaviour.h"

namespace Vesk::Event {

/// A behaviour whose marked handlers are registered exactly while it is enabled.
/// Threads: main thread only, as every behaviour.
class EventBehaviour : public Engine::Behaviour {
protected:
    void OnCreate() override {}
    void OnEnable() override;
    void OnFirstFrame() override {}
    void OnDisable() override;
    void OnDestroy() override {}
};

}  // namespace Vesk::Event
