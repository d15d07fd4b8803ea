#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>

namespace Engine {

class Collider;
struct Collision;

/// Identifies a scheduled call so it can be cancelled; stale ids are ignored.
struct InvokeId {
    std::uint64_t Value = 0;
    bool operator==(const InvokeId&) const = default;
    explicit operator bool() const { return Value != 0; }
};

/// A component with an enabled flag and lifecycle hooks.
///
/// | Hook            | When                                                                        |
/// |-----------------|-----------------------------------------------------------------------------|
/// | OnCreate        | once, when the object is first active in a playing scene; for a loaded scene |
/// |                 | or template, every OnCreate of the tree runs before any OnEnable of it       |
/// | OnEnable        | each time the behaviour becomes enabled and its object active in hierarchy  |
/// | OnFirstFrame    | once, before the first OnPhysicsStep or OnFrame it gets (at the next frame) |
/// | OnPhysicsStep   | every fixed 0.02 s step, before the physics world moves                     |
/// | OnEnterTrigger, OnLeaveTrigger, OnCollisionStart | after the physics world moved in a step    |
/// | OnFrame         | every frame                                                                 |
/// | OnLateFrame     | every frame, after all OnFrame hooks, routines and scheduled calls          |
/// | OnDisable       | when disabled, deactivated, or before OnDestroy                             |
/// | OnDestroy       | once, when destroyed (end of frame for Destroy, at once for DestroyNow),    |
/// |                 | only if OnCreate ran                                                        |
///
/// Inactive objects and disabled behaviours get no frame, physics or trigger hooks.
/// Routines and scheduled calls of a behaviour stop when it is disabled or destroyed.
///
/// Any hook may destroy any object, its own included, at once: the engine looks everything
/// up again by handle after each hook. While an object waits for destroy:
/// - what is made under it (a child, a component, a copy) is gone from the start and gets
///   no hooks at all;
/// - a live object moved under it goes with it and gets its OnDisable and OnDestroy;
/// - an object moved out of it lives on: it is no longer marked, and OnEnable runs again if
///   the destroy had already disabled it. An object destroyed itself stays destroyed, and one
///   whose OnDestroy has run cannot be moved (InvalidOperationError).
class Behaviour : public Component {
public:
    Behaviour() { m_IsBehaviour = true; }

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object active in a playing scene, and OnEnable has run.
    bool IsActiveAndEnabled() const { return m_Live; }

    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    InvokeId Invoke(std::function<void()> call, float delay);
    InvokeId InvokeRepeating(std::function<void()> call, float delay, float rate);
    void CancelInvoke(InvokeId id);
    void CancelAllInvokes();

    static void Describe(TypeBuilder<Behaviour>& b);

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnEnterTrigger(Collider&) {}
    virtual void OnLeaveTrigger(Collider&) {}
    virtual void OnCollisionStart(const Collision&) {}

private:
    friend class SceneObject;
    friend class Runtime;
    friend class BehaviourHooks;

    /// The per-step and per-frame hooks. A behaviour that does not override one tells the
    /// runtime so on its first call, and the runtime calls it no more: most behaviours
    /// override none, and a frame then costs only what the others do. Private here so no
    /// override can call the base and be taken for one that is missing.
    virtual void OnPhysicsStep();
    virtual void OnFrame();
    virtual void OnLateFrame();
    void NoteDefaultHook(std::uint8_t hook);

    std::uint8_t m_DefaultHooks = 0;  // Runtime hook bits this behaviour leaves to the base

    bool m_Enabled = true;
    bool m_Created = false;
    bool m_Started = false;
    bool m_Live = false;
    bool m_QueuedStart = false;
    bool m_Destroyed = false;  // OnDestroy has run
    std::size_t m_LiveIndex = 0;
};

/// The engine's own door to the hooks, for systems (physics calls the trigger hooks).
class BehaviourHooks {
public:
    static void EnterTrigger(Behaviour& b, Collider& other) { b.OnEnterTrigger(other); }
    static void LeaveTrigger(Behaviour& b, Collider& other) { b.OnLeaveTrigger(other); }
    static void CollisionStart(Behaviour& b, const Collision& c) { b.OnCollisionStart(c); }
};

}  // namespace Engine
