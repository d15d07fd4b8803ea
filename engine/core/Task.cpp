#include "engine/core/Task.h"

#include "engine/core/Log.h"

namespace Engine::TaskDetail {
namespace {

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "a non-standard exception";
    }
}

}  // namespace

void ReportUnobserved(const std::exception_ptr& error) noexcept {
    try {
        Log::Errorf("Task: a task failed and nobody looked at its result: {}", Describe(error));
    } catch (...) {
        // Logging must not throw out of a destructor.
    }
}

void ReportCallbackError(const std::exception_ptr& error) noexcept {
    try {
        Log::Errorf("Task: a completion callback threw: {}", Describe(error));
    } catch (...) {
    }
}

}  // namespace Engine::TaskDetail
