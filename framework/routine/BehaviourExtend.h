#pragma once

#include "engine/core/Behaviour.h"

#include <functional>
#include <string>

namespace Vesk {

class BehaviourExtend {
public:
    /// Starts on `com` a routine that calls `action` after `delay` seconds (scaled or real);
    /// with a delay of 0 or less the action runs at once, within the call.
    static Engine::RoutineId DelayAction(Engine::Behaviour& com, float delay, std::function<void()> action,
                                         bool timeScale = true);
    /// Keeps at most one routine of each `kind` running, application-wide: stops the one started
    /// last under `kind` (if it still runs), then starts `routine` on `com` under it.
    static Engine::RoutineId ReStartRoutine(Engine::Behaviour& com, const std::string& kind, Engine::Routine routine);
    /// The running routine recorded under `kind`, or an empty id.
    static Engine::RoutineId Running(const std::string& kind);
};

}  // namespace Vesk
