#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

/// Callbacks posted from any thread, run on the main thread when the frame loop calls
/// RunPending (once per frame). Posting is thread-safe; running is for the main thread only.
class MainThreadQueue {
public:
    MainThreadQueue() = default;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    /// The process-wide queue the frame loop drains.
    static MainThreadQueue& Main();

    /// Queues `callback` for the next RunPending. Throws ArgumentNullError for an empty one.
    void Post(std::function<void()> callback);

    /// Runs the callbacks queued so far, in posting order, and returns how many ran.
    /// Callbacks posted meanwhile wait for the next call, so a callback that posts itself
    /// runs once per call. A callback that throws is logged; the others still run.
    std::size_t RunPending();

    std::size_t PendingCount() const;

private:
    mutable std::mutex m_Mutex;
    std::vector<std::function<void()>> m_Pending;
};

}  // namespace Engine
