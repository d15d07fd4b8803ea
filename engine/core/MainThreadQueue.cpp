/*
 * Collects callbacks under a mutex and runs them in batches, taking the whole pending list at
 * once. Exceptions stop at the queue and go to the log, which is why the log has to outlive it.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"

#include <exception>
#include <utility>

namespace Engine {

MainThreadQueue& MainThreadQueue::Main() {
    // The log is made first so it outlives the queue at exit.
    static const LogLevel touchLog = Log::ConsoleLevel();
    (void)touchLog;
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(std::function<void()> callback) {
    // Refused here, where the caller is still on the stack, rather than when the batch runs.
    if (!callback) throw ArgumentNullError("MainThreadQueue::Post: callback is empty");
    std::lock_guard lock(m_Mutex);
    m_Pending.push_back(std::move(callback));
}

std::size_t MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(m_Mutex);
        // The lock covers just the swap, so a running callback can call Post without deadlock.
        batch.swap(m_Pending);
    }
    for (std::function<void()>& callback : batch) {
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Errorf("MainThreadQueue: a posted callback threw: {}", e.what());
        } catch (...) {
            Log::Error("MainThreadQueue: a posted callback threw a non-standard exception");
        }
    }
    // Callbacks that threw are counted too.
    return batch.size();
}

std::size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(m_Mutex);
    return m_Pending.size();
}

}  // namespace Engine
