/*
 * Implements the enabled switch, the default frame hooks and the calls that pass routines and
 * timed calls to the current runtime. Starting work needs a live behaviour and is otherwise
 * refused with a warning and an empty id; stopping and cancelling need only a runtime and do
 * nothing without one. m_Enabled holds what was asked for and m_Live whether it is in effect.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {

void Behaviour::Describe(TypeBuilder<Behaviour>& b) {
    b.Base<Component>().Field("enabled", &Behaviour::m_Enabled);
}

void Behaviour::OnPhysicsStep() { NoteDefaultHook(Runtime::PhysicsStepHook); }
void Behaviour::OnFrame() { NoteDefaultHook(Runtime::FrameHook); }
void Behaviour::OnLateFrame() { NoteDefaultHook(Runtime::LateFrameHook); }

// Reached only from the base versions of the three hooks, so an overridden hook leaves its bit
// clear. The bits belong to this behaviour, the static flag to all of them.
void Behaviour::NoteDefaultHook(std::uint8_t hook) {
    m_DefaultHooks |= hook;
    Runtime::s_DefaultHookRan = true;
}

void Behaviour::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    // Stored before the early return, so a change made on an inactive object or without a runtime
    // is kept.
    m_Enabled = enabled;
    Runtime* rt = Runtime::Current();
    if (!rt || !Owner().ActiveInHierarchy() || IsPendingDestroy()) return;
    if (enabled && !m_Live) rt->Enable(*this);
    else if (!enabled && m_Live) rt->Disable(*this);
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    Runtime* rt = Runtime::Current();
    if (!rt || !m_Live) {
        // Routines belong to a live behaviour and stop when it is disabled; one started
        // before OnEnable or after OnDisable would run with nobody to stop it.
        Log::Warning("StartRoutine on an inactive behaviour of '" + Name() + "' is ignored");
        return {};
    }
    return rt->Routines().Start(Handle(), std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) {
    if (Runtime* rt = Runtime::Current()) rt->Routines().Stop(id);
}

void Behaviour::StopAllRoutines() {
    if (Runtime* rt = Runtime::Current()) rt->Routines().StopAll(Handle());
}

InvokeId Behaviour::Invoke(std::function<void()> call, float delay) {
    // The negative rate is what sets a single call apart from a repeating one.
    return InvokeRepeating(std::move(call), delay, -1.0f);
}

InvokeId Behaviour::InvokeRepeating(std::function<void()> call, float delay, float rate) {
    Runtime* rt = Runtime::Current();
    if (!rt || !m_Live) {
        Log::Warning("Invoke on an inactive behaviour of '" + Name() + "' is ignored");
        return {};
    }
    return rt->Invokes().Schedule(Handle(), std::move(call), delay, rate);
}

void Behaviour::CancelInvoke(InvokeId id) {
    if (Runtime* rt = Runtime::Current()) rt->Invokes().Cancel(id);
}

void Behaviour::CancelAllInvokes() {
    if (Runtime* rt = Runtime::Current()) rt->Invokes().CancelAll(Handle());
}

}  // namespace Engine
