#pragma once

#include "engine/core/Behaviour.h"
#include "utility/scene/StepRoutine.h"

#include <functional>
#include <string>
#include <string_view>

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

    /// Starts the routine `routineFactory` makes under `name`, so it can be stopped or started
    /// again by that name. C++ cannot start a method from its name, so the name is bound to
    /// the factory here; the binding lasts as long as the behaviour. Starting under a name
    /// that is bound already rebinds it (the running routines keep running).
    static Engine::RoutineId StartRoutine(Engine::Behaviour& script, std::string name,
                                          std::function<Engine::Routine()> routineFactory);
    /// Stops every routine started on `script` under `name`.
    static void StopRoutine(Engine::Behaviour& script, std::string_view name);
    /// Stops the routines started under `name` and starts the name's routine again. A name
    /// never started on `script` is logged as an error and starts nothing (empty id).
    static Engine::RoutineId RestartRoutine(Engine::Behaviour& script, std::string_view name);
    /// Starts the flattened form of a step routine (ToFixedRoutine).
    static Engine::RoutineId StartRoutineSync(Engine::Behaviour& script, StepRoutine routine);

    static Engine::Routine ExecuteWhenRoutine(Action action, Condition condition);
    static Engine::Routine ExecuteUntilRoutine(Action action, Condition condition);
    static Engine::Routine ExecuteDelayRoutine(Action action, float seconds, bool timeScale);
    static Engine::Routine ExecuteNextFrameRoutine(Action action, int count);
    static Engine::Routine ExecuteEndOfFrameRoutine(Action action);
    static Engine::Routine ExecuteAfterFramesRoutine(Action action, int frames);
    static Engine::Routine CoRoutine(std::function<Engine::Routine()> routineFactory);
    /// Runs a step routine and the routines it yields on one stack: a yielded routine runs at
    /// once, in the same frame, and its end goes back to the one that yielded it in the same
    /// frame; `true` goes on at once; any other yield is handed to the scheduler. At most
    /// MaxStepsAtOnce steps go on at once in one frame: a routine that keeps yielding `true`
    /// then waits a frame instead of freezing the game.
    static Engine::Routine ToFixedRoutine(StepRoutine routine);
    static constexpr int MaxStepsAtOnce = 10000;
};

}  // namespace Orlo::Extension
