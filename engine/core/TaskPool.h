#pragma once

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Task.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace Engine {

/// A fixed set of worker threads running queued jobs in order of queueing.
/// Shutdown (also run by the destructor) refuses new jobs, runs every job already queued
/// to its end, then joins the workers: a job accepted by Enqueue always runs.
class TaskPool {
public:
    /// Throws ArgumentOutOfRangeError unless 1 <= threadCount <= 256.
    explicit TaskPool(std::size_t threadCount = DefaultThreadCount());
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    /// The process-wide pool, made on first use.
    static TaskPool& Default();
    /// The hardware's thread count clamped to [1, 8].
    static std::size_t DefaultThreadCount();

    std::size_t ThreadCount() const { return m_Workers.size(); }

    /// Queues `job`. A job that throws is logged. InvalidOperationError after Shutdown began.
    void Enqueue(std::function<void()> job);

    /// Runs `fn` on a worker; the Task completes on `resumeOn` (the main thread's queue),
    /// with fn's result or the exception it threw.
    template <typename F>
    auto Run(F fn, MainThreadQueue& resumeOn = MainThreadQueue::Main()) -> Task<std::invoke_result_t<F&>>;

    /// Blocks until no job is queued or running. InvalidOperationError on one of its workers.
    void WaitIdle();

    /// See the class comment. Safe to call twice; InvalidOperationError on one of its workers.
    void Shutdown();

private:
    void WorkerLoop();
    bool OnOwnWorker() const;

    std::mutex m_Mutex;
    std::condition_variable m_WorkReady;
    std::condition_variable m_Idle;
    std::deque<std::function<void()>> m_Jobs;
    std::size_t m_Running = 0;
    std::size_t m_Sleeping = 0;
    bool m_Spinning = false;
    std::atomic<std::size_t> m_Queued = 0;  // m_Jobs.size(), read without the lock while spinning
    bool m_Stopping = false;
    std::mutex m_JoinMutex;
    std::vector<std::thread> m_Workers;
};

template <typename F>
auto TaskPool::Run(F fn, MainThreadQueue& resumeOn) -> Task<std::invoke_result_t<F&>> {
    using R = std::invoke_result_t<F&>;
    auto state = std::make_shared<TaskDetail::State<R>>();
    auto work = std::make_shared<F>(std::move(fn));
    // The outcome is written on the worker; only Finish, which resumes awaiters, is posted.
    Enqueue([state, work, queue = &resumeOn]() mutable {
        try {
            if constexpr (std::is_void_v<R>) {
                (*work)();
                state->SetValue({});
            } else {
                state->SetValue((*work)());
            }
        } catch (...) {
            state->SetError(std::current_exception());
        }
        work.reset();
        queue->Post([state = std::move(state)] { state->Finish(); });
    });
    return Task<R>(std::move(state));
}

}  // namespace Engine
