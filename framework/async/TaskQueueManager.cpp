/*
 * Runs queued jobs one at a time per id. Enqueue stores a job, Pump starts the first job of each
 * idle queue of its kind, and the completion callback set in Start marks the queue idle through
 * Finished, so that a later pump can start the next. Queues that ran empty are listed in
 * m_RemoveList and erased at the end of a pump of either kind.
 */
#include "framework/async/TaskQueueManager.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "framework/async/Awaiter.h"
#include "framework/engine/AppCallBack.h"

namespace Vesk::Async {
namespace {

// The shared pointer taken by value keeps the awaiter alive until the timer completes it.
Engine::Routine CompleteAfter(std::shared_ptr<Awaiter<>> awaiter, float seconds) {
    co_await Engine::WaitForSecondsRealtime{seconds};
    awaiter->Complete();
}

}  // namespace

void TaskQueueManager::Enqueue(const std::string& id, Job action, bool ismain) {
    if (!action) throw Engine::ArgumentNullError("TaskQueueManager.Enqueue: no job for queue " + id);
    std::shared_ptr<TaskData>& queue = m_Actions[id];
    // A queue erased after running empty is made anew here, and then takes the `ismain` of this
    // call.
    if (!queue) queue = std::make_shared<TaskData>(TaskData{{}, false, id, ismain});
    queue->funcs.push_back(std::move(action));
}

void TaskQueueManager::Enqueue(const std::string& id, std::function<void()> action, bool ismain, float length) {
    if (!action) throw Engine::ArgumentNullError("TaskQueueManager.Enqueue: no action for queue " + id);
    Enqueue(id, Job([action = std::move(action), length] { return ActionToTask(action, length); }), ismain);
}

// Parameters are taken by value so that they live in the coroutine's frame: the job that called
// this is destroyed when Start returns, which may be before the wait ends.
Engine::Task<void> TaskQueueManager::ActionToTask(std::function<void()> action, float time) {
    action();
    if (time > 0) {
        auto done = std::make_shared<Awaiter<>>();
        // The timer runs on the frame loop's clock, kept by the persistent callback object.
        Components::AppCallBack::Ins()->StartRoutine(CompleteAfter(done, time));
        co_await *done;
    }
}

void TaskQueueManager::Pump(bool main) {
    // Jobs may enqueue (even new queues) while they start, so walk a copy.
    std::vector<std::shared_ptr<TaskData>> queues;
    queues.reserve(m_Actions.size());
    for (const auto& [id, queue] : m_Actions) queues.push_back(queue);
    for (const auto& queue : queues)
        if (!queue->funcs.empty() && !queue->isDoing && queue->isMain == main) Start(queue);
    // A queue that got new jobs since it ran empty stays.
    for (const std::string& id : m_RemoveList) {
        auto it = m_Actions.find(id);
        if (it != m_Actions.end() && it->second->funcs.empty() && !it->second->isDoing) m_Actions.erase(it);
    }
    m_RemoveList.clear();
}

void TaskQueueManager::Start(const std::shared_ptr<TaskData>& queue) {
    // Set before the job runs, so that a pump called from inside it does not start this queue
    // again.
    queue->isDoing = true;
    Job job = std::move(queue->funcs.front());
    queue->funcs.pop_front();
    try {
        Engine::Task<void> task = job();
        task.Then([this, queue](Engine::Task<void>& finished) {
            if (finished.IsFaulted()) {
                try {
                    finished.Get();
                } catch (...) {
                    Engine::Log::Error("TaskQueueManager: a job of queue \"" + queue->id +
                                       "\" failed: " + Engine::DescribeError(std::current_exception()));
                }
            }
            Finished(*queue);
        });
    } catch (...) {
        Engine::Log::Error("TaskQueueManager: a job of queue \"" + queue->id +
                           "\" failed to start: " + Engine::DescribeError(std::current_exception()));
        Finished(*queue);
    }
}

// With jobs A and B queued, the end of A leaves B in funcs and lists nothing; the end of B lists
// the id for removal.
void TaskQueueManager::Finished(TaskData& queue) {
    queue.isDoing = false;
    if (queue.funcs.empty()) m_RemoveList.push_back(queue.id);
}

}  // namespace Vesk::Async
