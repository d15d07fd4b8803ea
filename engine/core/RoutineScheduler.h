#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Time;

/// Runs the routines of one runtime: each is resumed in the phase its last wait asked for.
class RoutineScheduler {
public:
    enum class Wait { None, NextFrame, ScaledTime, RealTime, EndOfFrame, PhysicsStep, Predicate, Task };

    struct Entry;

    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs `routine` up to its first wait; returns an empty id if it ended there.
    RoutineId Start(ObjectHandle owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(ObjectHandle owner);
    bool IsRunning(RoutineId id) const;
    std::size_t Count() const;

    void ResumeFrame();
    void ResumeEndOfFrame();
    void ResumePhysicsStep();

    /// Called by the wait objects from inside a resumed routine.
    static void Suspend(std::coroutine_handle<> leaf, Wait wait, double until = 0,
                        std::function<bool()> predicate = {});
    static void SetLeaf(std::coroutine_handle<> leaf);
    /// How a task awaited by the running routine resumes it; see TaskDetail::Resumer.
    static std::function<void()> ResumerFor(std::coroutine_handle<> waiting);

private:
    void ResumeAwaited(RoutineId id, std::coroutine_handle<> waiting);
    void Resume(Entry& e);
    bool OwnerGone(Entry& e);
    void ResumeWhere(Wait kind);
    void Compact();

    const Time& m_Time;
    std::vector<std::unique_ptr<Entry>> m_Entries;
    std::vector<std::unique_ptr<Entry>> m_FreeEntries;
    std::vector<Entry*> m_Due;
    std::uint64_t m_NextId = 1;
    // Task continuations may outlive the scheduler; they hold this weakly.
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

}  // namespace Engine
