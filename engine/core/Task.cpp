/*
 * Reports task exceptions that have no caller left to reach, and supplies the function
 * State::Finish runs to resume an awaiting coroutine.
 */
#include "engine/core/Task.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace Engine::TaskDetail {
void ReportUnobserved(const std::exception_ptr& error) noexcept {
    try {
        Log::Errorf("Task: a task failed and nobody looked at its result: {}", DescribeError(error));
    } catch (...) {
        // Logging must not throw out of a destructor.
    }
}

void ReportCallbackError(const std::exception_ptr& error) noexcept {
    // An exception escaping this noexcept function would terminate the program, so one thrown
    // while formatting or logging is dropped.
    try {
        Log::Errorf("Task: a completion callback threw: {}", DescribeError(error));
    } catch (...) {
    }
}

std::function<void()> Resumer(std::coroutine_handle<> waiting) { return RoutineScheduler::ResumerFor(waiting); }

}  // namespace Engine::TaskDetail
