#include "engine/core/TaskPool.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Engine {
namespace {

thread_local const TaskPool* t_CurrentPool = nullptr;

constexpr int kSpinsBeforeSleep = 2000;

void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

}  // namespace

TaskPool::TaskPool(std::size_t threadCount) {
    if (threadCount < 1 || threadCount > 256)
        throw ArgumentOutOfRangeError("TaskPool: threadCount must be 1 to 256, got " + std::to_string(threadCount));
#if TUMBLEPOT_NO_THREADS
    // A build without threads (the browser) runs each job on its caller (Enqueue).
    return;
#endif
    m_Workers.reserve(threadCount);
    for (std::size_t i = 0; i < threadCount; ++i) m_Workers.emplace_back([this] { WorkerLoop(); });
}

TaskPool::~TaskPool() {
    try {
        Shutdown();
    } catch (const std::exception& e) {
        Log::Errorf("TaskPool: shutdown in the destructor failed: {}", e.what());
    }
}

TaskPool& TaskPool::Default() {
    // The queue that pool tasks complete on, and the log, must outlive the pool at exit.
    MainThreadQueue::Main();
    static TaskPool pool;
    return pool;
}

std::size_t TaskPool::DefaultThreadCount() {
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
}

void TaskPool::Enqueue(std::function<void()> job) {
    if (!job) throw ArgumentNullError("TaskPool::Enqueue: job is empty");
#if TUMBLEPOT_NO_THREADS
    {
        std::lock_guard lock(m_Mutex);
        if (m_Stopping) throw InvalidOperationError("TaskPool::Enqueue: the pool is shut down");
    }
    // Run's completion is still posted to the main thread's queue, so awaiters resume there
    // and a Task never completes inside the call that started it.
    try {
        job();
    } catch (const std::exception& e) {
        Log::Errorf("TaskPool: a job threw: {}", e.what());
    } catch (...) {
        Log::Error("TaskPool: a job threw a non-standard exception");
    }
    return;
#endif
    bool wake = false;
    {
        std::lock_guard lock(m_Mutex);
        if (m_Stopping) throw InvalidOperationError("TaskPool::Enqueue: the pool is shut down");
        m_Jobs.push_back(std::move(job));
        m_Queued.store(m_Jobs.size(), std::memory_order_relaxed);
        wake = m_Sleeping > 0 && !m_Spinning;
    }
    // A busy or spinning worker picks the job up itself; a wake-up costs a system call.
    if (wake) m_WorkReady.notify_one();
}

void TaskPool::WaitIdle() {
    if (OnOwnWorker()) throw InvalidOperationError("TaskPool::WaitIdle: called from one of the pool's own jobs");
    std::unique_lock lock(m_Mutex);
    m_Idle.wait(lock, [this] { return m_Jobs.empty() && m_Running == 0; });
}

void TaskPool::Shutdown() {
    if (OnOwnWorker()) throw InvalidOperationError("TaskPool::Shutdown: called from one of the pool's own jobs");
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    m_WorkReady.notify_all();
    std::lock_guard join(m_JoinMutex);
    for (std::thread& worker : m_Workers)
        if (worker.joinable()) worker.join();
}

bool TaskPool::OnOwnWorker() const { return t_CurrentPool == this; }

void TaskPool::WorkerLoop() {
    t_CurrentPool = this;
    std::unique_lock lock(m_Mutex);
    for (;;) {
        if (m_Jobs.empty() && !m_Stopping && !m_Spinning) {
            // Jobs tend to come in bursts: one idle worker spins a moment to catch the next one
            // without the sleep and wake-up that cost more than a small job. Only one spins, so
            // the others do not all rush at each new job.
            m_Spinning = true;
            lock.unlock();
            for (int spin = 0; spin < kSpinsBeforeSleep && m_Queued.load(std::memory_order_relaxed) == 0; ++spin)
                CpuRelax();
            lock.lock();
            m_Spinning = false;
        }
        if (m_Jobs.empty() && !m_Stopping) {
            ++m_Sleeping;
            m_WorkReady.wait(lock, [this] { return m_Stopping || !m_Jobs.empty(); });
            --m_Sleeping;
        }
        if (m_Jobs.empty()) return;  // stopping, and everything queued has run
        std::function<void()> job = std::move(m_Jobs.front());
        m_Jobs.pop_front();
        m_Queued.store(m_Jobs.size(), std::memory_order_relaxed);
        ++m_Running;
        // More work than this worker: make sure an idle one is on its way.
        if (!m_Jobs.empty() && m_Sleeping > 0 && !m_Spinning) m_WorkReady.notify_one();
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            Log::Errorf("TaskPool: a job threw: {}", e.what());
        } catch (...) {
            Log::Error("TaskPool: a job threw a non-standard exception");
        }
        job = nullptr;  // its captures go before the pool counts the job as done
        lock.lock();
        --m_Running;
        if (m_Jobs.empty() && m_Running == 0) m_Idle.notify_all();
    }
}

}  // namespace Engine
