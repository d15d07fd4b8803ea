#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <functional>
#include <vector>

namespace Engine {

class Time;

/// Calls scheduled by behaviours (`Invoke`, `InvokeRepeating`), in scaled time.
class InvokeScheduler {
public:
    explicit InvokeScheduler(const Time& time) : m_Time(time) {}

    /// `rate` < 0: once. A repeating call with rate 0 repeats every frame.
    InvokeId Schedule(ObjectHandle owner, std::function<void()> call, float delay, float rate);
    void Cancel(InvokeId id);
    void CancelAll(ObjectHandle owner);
    bool IsScheduled(InvokeId id) const;
    /// Runs the calls that are due, in the order of their due time.
    void RunDue();

private:
    struct Entry {
        InvokeId Id;
        ObjectHandle Owner;
        std::function<void()> Call;
        double Due = 0;
        float Rate = -1;
        bool Cancelled = false;
    };
    const Time& m_Time;
    std::vector<Entry> m_Entries;
    std::uint64_t m_NextId = 1;
};

}  // namespace Engine
