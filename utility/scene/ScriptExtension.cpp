/*
 * Runs callbacks and step generators as routines on a behaviour: the Execute functions wrap an
 * action in a coroutine, pass it to the behaviour's StartRoutine and return the id. A list shared
 * by all behaviours binds a name to a factory and to the ids started from it; RestartRoutine needs
 * an earlier StartRoutine under the same name. ToFixedRoutine drives a StepRoutine by hand and
 * turns the waits it yields into awaits on the engine's scheduler. Code called along the way can
 * change the shared list, so entries are looked up again after such calls.
 */
#include "utility/scene/ScriptExtension.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <vector>

namespace Orlo::Extension {

namespace {

/// A name a behaviour started a routine under, with the factory that starts it again.
struct NamedRoutine {
    // A handle rather than a pointer: it can still be resolved once the behaviour is gone, which
    // is how NamedRoutines finds the bindings to drop.
    Engine::ObjectHandle Owner;
    std::string Name;
    std::function<Engine::Routine()> Factory;
    // Holds several ids when the name was started again without a stop. Ended ones stay listed
    // until the next StartNamed on this entry.
    std::vector<Engine::RoutineId> Running;
};

// Main thread only, as the routines. Bindings of gone behaviours are dropped at each use.
std::vector<NamedRoutine>& NamedRoutines() {
    static std::vector<NamedRoutine> named;
    std::erase_if(named, [](const NamedRoutine& n) { return !Engine::Object::Resolve(n.Owner); });
    return named;
}

// Matches owner and name together, so two behaviours can use the same name independently. The
// result points into the vector: a push_back, or the pruning in a later NamedRoutines call, can
// invalidate it.
NamedRoutine* FindNamed(const Engine::Behaviour& script, std::string_view name) {
    auto& named = NamedRoutines();
    auto it = std::find_if(named.begin(), named.end(),
                           [&](const NamedRoutine& n) { return n.Owner == script.Handle() && n.Name == name; });
    return it == named.end() ? nullptr : &*it;
}

Engine::RoutineId StartNamed(Engine::Behaviour& script, NamedRoutine& n) {
    if (Engine::Runtime* rt = Engine::Runtime::Current())
        std::erase_if(n.Running, [rt](Engine::RoutineId id) { return !rt->Routines().IsRunning(id); });
    // The factory may start or stop routines by name itself: copy it out of the list first.
    auto factory = n.Factory;
    // Copied as well, because n may dangle once the factory has run and the lookup below still
    // needs the name.
    const std::string name = n.Name;
    const Engine::RoutineId id = script.StartRoutine(factory ? factory() : Engine::Routine());
    if (NamedRoutine* again = id ? FindNamed(script, name) : nullptr) again->Running.push_back(id);
    return id;
}

}  // namespace

// These coroutines take their parameters by value because the body outlives the call: the copies
// live in the coroutine frame, where a reference could dangle after the first wait.
Engine::Routine ScriptExtension::ExecuteWhenRoutine(Action action, Condition condition) {
    while (condition && !condition()) co_await Engine::WaitForNextFrame{};
    if (action) action();
}

Engine::Routine ScriptExtension::ExecuteUntilRoutine(Action action, Condition condition) {
    // Tested before the action, so a condition that holds at the start, or an empty one, means the
    // action never runs.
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
    // With count 3 the action runs three times, after the first, second and third wait; 0 or less
    // ends without running it.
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
    // The action sits outside the loop, so 3 means three waits and one call.
    for (int i = 0; i < frames; ++i) co_await Engine::WaitForNextFrame{};
    if (action) action();
}

Engine::Routine ScriptExtension::CoRoutine(std::function<Engine::Routine()> routineFactory) {
    // The factory stays in this coroutine's frame until the nested routine ends, so a coroutine
    // lambda can still read its captures after suspending.
    if (routineFactory) co_await routineFactory();
}

Engine::RoutineId ScriptExtension::Co(Engine::Behaviour& s, std::function<Engine::Routine()> factory) {
    return s.StartRoutine(CoRoutine(std::move(factory)));
}

// current is the routine being advanced; stack holds those waiting for a nested one, innermost
// last. If A yields B, A is pushed and B advances; when B ends, A is popped and resumes. An
// exception from Advance leaves this coroutine, so the outer routines on the stack are destroyed
// without a chance to catch it.
Engine::Routine ScriptExtension::ToFixedRoutine(StepRoutine routine) {
    std::vector<StepRoutine> stack;
    StepRoutine current = std::move(routine);
    int atOnce = 0;
    while (true) {
        if (!current.Advance()) {
            if (stack.empty()) co_return;
            current = std::move(stack.back());
            stack.pop_back();
            continue;
        }
        // Asked before Yielded, because yielding a routine does not set Yielded, which would still
        // hold an earlier step's wait.
        if (StepRoutine nested = current.TakeNested(); nested.Valid()) {
            stack.push_back(std::move(current));
            current = std::move(nested);
            continue;
        }
        const StepRoutine::Wait wait = current.Yielded();
        // Counts yields of true since the last wait: the first 9999 continue, the 10000th falls
        // through to the final else and waits a frame. Entering or leaving a nested routine does
        // not reset the count, so the whole stack shares it.
        if (const bool* goOn = std::get_if<bool>(&wait); goOn && *goOn && ++atOnce < MaxStepsAtOnce) continue;
        atOnce = 0;
        if (auto* w = std::get_if<Engine::WaitForSeconds>(&wait)) co_await *w;
        else if (auto* r = std::get_if<Engine::WaitForSecondsRealtime>(&wait)) co_await *r;
        else if (auto* e = std::get_if<Engine::WaitForEndOfFrame>(&wait)) co_await *e;
        else if (auto* p = std::get_if<Engine::WaitForPhysicsStep>(&wait)) co_await *p;
        else if (auto* u = std::get_if<Engine::WaitUntil>(&wait)) co_await *u;
        else co_await Engine::WaitForNextFrame{};
    }
}

Engine::RoutineId ScriptExtension::StartRoutineSync(Engine::Behaviour& s, StepRoutine routine) {
    return s.StartRoutine(ToFixedRoutine(std::move(routine)));
}

Engine::RoutineId ScriptExtension::StartRoutine(Engine::Behaviour& s, std::string name,
                                                std::function<Engine::Routine()> factory) {
    NamedRoutine* n = FindNamed(s, name);
    if (!n) {
        NamedRoutines().push_back({s.Handle(), std::move(name), {}, {}});
        n = &NamedRoutines().back();
    }
    // Running is left alone, so StopRoutine also reaches routines made by the earlier factory.
    n->Factory = std::move(factory);
    return StartNamed(s, *n);
}

void ScriptExtension::StopRoutine(Engine::Behaviour& s, std::string_view name) {
    NamedRoutine* n = FindNamed(s, name);
    if (!n) return;
    // The ids are taken out first, since stopping can run code that changes the list and
    // invalidates n. The binding itself stays, which lets RestartRoutine find the factory.
    const std::vector<Engine::RoutineId> running = std::exchange(n->Running, {});
    for (Engine::RoutineId id : running) s.StopRoutine(id);
}

Engine::RoutineId ScriptExtension::RestartRoutine(Engine::Behaviour& s, std::string_view name) {
    NamedRoutine* n = FindNamed(s, name);
    if (!n) {
        Engine::Log::Error("ScriptExtension::RestartRoutine: no routine was started under the name '" +
                           std::string(name) + "' on '" + s.Name() + "'");
        return {};
    }
    StopRoutine(s, name);
    // Stopping may have run code that dropped the binding.
    n = FindNamed(s, name);
    return n ? StartNamed(s, *n) : Engine::RoutineId{};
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
