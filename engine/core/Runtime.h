#pragma once

#include "engine/core/InvokeScheduler.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine {

class Behaviour;
class Component;
class Object;
class SceneObject;

/// One running game: scenes, clocks, routines and the frame loop. Creating a runtime
/// makes it the current one until it is destroyed.
///
/// A frame (`Tick`): clocks → main-thread jobs → pending OnFirstFrame → physics steps at the
/// fixed step (OnPhysicsStep, systems, physics-step routines), bounded by the maximum delta
/// → pending OnFirstFrame → OnFrame, systems → scheduled calls, routines → OnLateFrame,
/// systems → end-of-frame routines → deferred destroys.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();
    /// The current runtime; throws InvalidOperationError when none runs.
    static Runtime& Get();

    Time& GetTime() { return m_Time; }
    const Time& GetTime() const { return m_Time; }
    Scene& ActiveScene() { return *m_Scene; }
    Scene& PersistentScene() { return *m_Persistent; }
    RoutineScheduler& Routines() { return m_Routines; }
    InvokeScheduler& Invokes() { return m_Invokes; }

    void Tick(float deltaTime);
    /// Runs `frames` frames of a fixed delta: headless runs repeat bit for bit.
    void RunFrames(int frames, float deltaTime = 1.0f / 60.0f);
    /// Drops the part of a physics step that earlier frames left over, so the next step
    /// falls a whole step after now. Frames and steps then keep the same phase however
    /// long the game ran before: a level start calls it, so a shot taken a given number of
    /// frames into a level meets the same steps in every session.
    void ResetPhysicsPhase() { m_PhysicsAccumulator = 0; }

    /// Replaces the active scene by the scene file at `path` (e.g. "Scenes/Main").
    /// Persistent objects stay. False (logged) when the file is missing or broken.
    bool LoadScene(std::string_view path);
    /// Destroys every object of the active scene at once.
    void ClearScene();
    /// Runs the deferred destroys now (the frame does it at its end).
    void FlushDestroys();

    template <typename T, typename... Args>
    T& AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        m_Systems.push_back({typeid(T), std::move(s)});
        return ref;
    }
    template <typename T>
    T* GetSystem() const {
        for (const auto& s : m_Systems)
            if (s.Type == typeid(T)) return static_cast<T*>(s.System.get());
        return nullptr;
    }

    std::size_t LiveBehaviourCount() const;

private:
    friend class SceneObject;
    friend class Behaviour;
    friend class Transform;
    friend class Instantiator;

    /// Hook bits, for the behaviours that leave a hook to the base (Behaviour::m_DefaultHooks).
    static constexpr std::uint8_t PhysicsStepHook = 1, FrameHook = 2, LateFrameHook = 4;
    /// Set by a base hook as it runs; the walk that made the call takes it back at once.
    static inline bool s_DefaultHookRan = false;

    /// A live behaviour and the hooks it leaves to the base, so a walk skips those
    /// without looking the behaviour up.
    struct LiveEntry {
        ObjectHandle Handle;
        std::uint8_t DefaultHooks = 0;
    };

    struct SystemEntry {
        std::type_index Type;
        std::unique_ptr<RuntimeSystem> System;
    };

    /// Hooks for a subtree that just became active in hierarchy: every OnCreate, then every OnEnable.
    void Activate(SceneObject& root);
    void Activate(std::span<SceneObject* const> roots);
    void Deactivate(SceneObject& root);
    void MarkForDestroy(Object& target);
    void DestroyImmediate(Object& target);
    /// Gives a subtree that just joined or left a parent the destroy mark it inherits: an
    /// object is gone when it was destroyed itself or its parent (a component: its owner) is.
    static void InheritDestroyMark(SceneObject& o);
    static void InheritDestroyMark(Component& c);
    /// Some behaviour of the subtree has had its OnDestroy.
    static bool DestroyHooksRan(const SceneObject& o);
    /// Registers and runs OnEnable; OnFirstFrame is queued only if the behaviour is still live after it.
    void Enable(Behaviour& b);
    void Disable(Behaviour& b);
    void Register(Behaviour& b);
    void Unregister(Behaviour& b);
    void QueueStart(Behaviour& b);
    void RunPendingStarts();
    template <std::uint8_t Hook, typename Fn>
    void ForEachLive(Fn&& fn);
    void PhysicsStep();

    Time m_Time;
    std::unique_ptr<Scene> m_Scene;
    std::unique_ptr<Scene> m_Persistent;
    RoutineScheduler m_Routines{m_Time};
    InvokeScheduler m_Invokes{m_Time};
    std::vector<SystemEntry> m_Systems;
    /// A list of handles for one walk of the lifecycle, taken from those kept by the runtime
    /// and given back after it: walks in play do not allocate once warm, and a hook that
    /// starts a walk inside a walk gets a list of its own.
    struct HandleList {
        explicit HandleList(Runtime& rt);
        ~HandleList();
        HandleList(const HandleList&) = delete;
        HandleList& operator=(const HandleList&) = delete;
        std::vector<ObjectHandle> List;

    private:
        Runtime& m_Runtime;
    };

    std::vector<std::vector<ObjectHandle>> m_FreeLists;
    std::vector<LiveEntry> m_Live;
    std::vector<ObjectHandle> m_PendingStart;
    std::vector<ObjectHandle> m_PendingDestroy;
    double m_PhysicsAccumulator = 0;
    Runtime* m_Previous = nullptr;
};

}  // namespace Engine
