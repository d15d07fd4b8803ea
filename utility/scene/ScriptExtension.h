#pragma once

#include "engine/core/Behaviour.h"

#include <functional>

namespace Orlo::Extension {

/// Calls started on a behaviour's routines: delayed, conditional, per frame. Each stops with
/// the behaviour (disabled, its object deactivated, or destroyed).
struct ScriptExtension {
    using Action = std::function<void()>;
    using Condition = std::function<bool()>;

    /// At once and then each frame: once `condition` holds (or is empty), runs `action` once.
    static Engine::RoutineId ExecuteWhen(Engine::Behaviour& script, Action action, Condition condition);
    /// At once and then each frame: finishes once `condition` holds; otherwise runs `action`.
    static Engine::RoutineId ExecuteUntil(Engine::Behaviour& script, Action action, Condition condition);
    /// After `seconds` of scaled game time (`timeScale`) or of real time.
    static Engine::RoutineId ExecuteDelay(Engine::Behaviour& script, Action action, float seconds, bool timeScale = true);
    /// `count` times: wait a frame, then run `action`.
    static Engine::RoutineId ExecuteNextFrame(Engine::Behaviour& script, Action action, int count = 1);
    /// At the end of the current frame.
    static Engine::RoutineId ExecuteEndOfFrame(Engine::Behaviour& script, Action action);
    /// After `frames` frames (at once for 0 or fewer).
    static Engine::RoutineId ExecuteAfterFrames(Engine::Behaviour& script, Action action, int frames);
    /// Runs the routine `routineFactory` makes, as a nested routine.
    static Engine::RoutineId Co(Engine::Behaviour& script, std::function<Engine::Routine()> routineFactory);

    static Engine::Routine ExecuteWhenRoutine(Action action, Condition condition);
    static Engine::Routine ExecuteUntilRoutine(Action action, Condition condition);
    static Engine::Routine ExecuteDelayRoutine(Action action, float seconds, bool timeScale);
    static Engine::Routine ExecuteNextFrameRoutine(Action action, int count);
    static Engine::Routine ExecuteEndOfFrameRoutine(Action action);
    static Engine::Routine ExecuteAfterFramesRoutine(Action action, int frames);
    static Engine::Routine CoRoutine(std::function<Engine::Routine()> routineFactory);
};

}  // namespace Orlo::Extension
