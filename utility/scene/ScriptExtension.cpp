#include "utility/scene/ScriptExtension.h"

namespace Orlo::Extension {

Engine::Routine ScriptExtension::ExecuteWhenRoutine(Action action, Condition condition) {
    while (condition && !condition()) co_await Engine::WaitForNextFrame{};
    if (action) action();
}

Engine::Routine ScriptExtension::ExecuteUntilRoutine(Action action, Condition condition) {
    while (condition && !condition()) {
        if (action) action();
        co_await Engine::WaitForNextFrame{};
    }
}

Engine::Routine ScriptExtension::ExecuteDelayRoutine(Action action, float seconds, bool timeScale) {
    if (timeScale) co_await Engine::WaitForSeconds{seconds};
    else co_await Engine::WaitForSecondsRealtime{seconds};
    if (action) action();
}

Engine::Routine ScriptExtension::ExecuteNextFrameRoutine(Action action, int count) {
    for (int i = 0; i < count; ++i) {
        co_await Engine::WaitForNextFrame{};
        if (action) action();
    }
}

Engine::Routine ScriptExtension::ExecuteEndOfFrameRoutine(Action action) {
    co_await Engine::WaitForEndOfFrame{};
    if (action) action();
}

Engine::Routine ScriptExtension::ExecuteAfterFramesRoutine(Action action, int frames) {
    for (int i = 0; i < frames; ++i) co_await Engine::WaitForNextFrame{};
    if (action) action();
}

Engine::Routine ScriptExtension::CoRoutine(std::function<Engine::Routine()> routineFactory) {
    if (routineFactory) co_await routineFactory();
}

Engine::RoutineId ScriptExtension::Co(Engine::Behaviour& s, std::function<Engine::Routine()> factory) {
    return s.StartRoutine(CoRoutine(std::move(factory)));
}

Engine::RoutineId ScriptExtension::ExecuteWhen(Engine::Behaviour& s, Action a, Condition c) {
    return s.StartRoutine(ExecuteWhenRoutine(std::move(a), std::move(c)));
}
Engine::RoutineId ScriptExtension::ExecuteUntil(Engine::Behaviour& s, Action a, Condition c) {
    return s.StartRoutine(ExecuteUntilRoutine(std::move(a), std::move(c)));
}
Engine::RoutineId ScriptExtension::ExecuteDelay(Engine::Behaviour& s, Action a, float seconds, bool timeScale) {
    return s.StartRoutine(ExecuteDelayRoutine(std::move(a), seconds, timeScale));
}
Engine::RoutineId ScriptExtension::ExecuteNextFrame(Engine::Behaviour& s, Action a, int count) {
    return s.StartRoutine(ExecuteNextFrameRoutine(std::move(a), count));
}
Engine::RoutineId ScriptExtension::ExecuteEndOfFrame(Engine::Behaviour& s, Action a) {
    return s.StartRoutine(ExecuteEndOfFrameRoutine(std::move(a)));
}
Engine::RoutineId ScriptExtension::ExecuteAfterFrames(Engine::Behaviour& s, Action a, int frames) {
    return s.StartRoutine(ExecuteAfterFramesRoutine(std::move(a), frames));
}

}  // namespace Orlo::Extension
