#pragma once

#include "engine/core/Task.h"
#include "framework/util/Singleton.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vesk::Async {

/// Named queues of asynchronous jobs: the jobs of one queue run strictly one after another,
/// different queues side by side. A pump starts at most one job per queue. Main-thread queues
/// are pumped by ExecuteOnMain, the others by Execute; both pumps and the jobs' completions
/// run on the main thread (tasks resume there). A job that fails is logged with its queue's
/// name and the queue goes on with its next job.
class TaskQueueManager : public Util::Singleton<TaskQueueManager> {
public:
    /// A job starts some work and returns the task for it.
    using Job = std::function<Engine::Task<void>()>;

    /// Appends to the queue `id`, made with `ismain` on first use (later values are ignored).
    void Enqueue(const std::string& id, Job action, bool ismain);
    /// A plain callback, run as ActionToTask(action, length).
    void Enqueue(const std::string& id, std::function<void()> action, bool ismain, float length);
    /// Runs `action` at once, then completes after `time` seconds of real time (at once for 0).
    static Engine::Task<void> ActionToTask(std::function<void()> action, float time);

    void Execute() { Pump(false); }
    void ExecuteOnMain() { Pump(true); }

    bool HasQueue(const std::string& id) const { return m_Actions.count(id) != 0; }

private:
    struct TaskData {
        std::deque<Job> funcs;
        bool isDoing = false;
        std::string id;
        bool isMain = false;
    };

    void Pump(bool main);
    void Start(const std::shared_ptr<TaskData>& queue);
    void Finished(TaskData& queue);

    std::map<std::string, std::shared_ptr<TaskData>> m_Actions;
    std::vector<std::string> m_RemoveList;
};

}  // namespace Vesk::Async
