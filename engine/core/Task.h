#pragma once

#include "engine/core/Error.h"
#include "engine/core/Object.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

template <typename T = void>
class Task;

namespace TaskDetail {
/// Defined in Task.cpp so this header does not pull in the log.
void ReportUnobserved(const std::exception_ptr& error) noexcept;
void ReportCallbackError(const std::exception_ptr& error) noexcept;
/// What resumes `waiting` once the awaited task is done. A routine goes through its
/// scheduler, so a routine stopped meanwhile (its owner disabled or destroyed) stays
/// stopped and its freed frame is never touched; other coroutines resume directly.
std::function<void()> Resumer(std::coroutine_handle<> waiting);

template <typename T>
class State;
template <typename T>
class Promise;
template <typename T>
class PromiseBase;
template <typename T, bool MoveOut>
struct Awaiter;
}  // namespace TaskDetail

class TaskPool;

/// An eagerly started unit of work: a coroutine (`co_return`), TaskPool::Run, or FromResult.
/// Coroutine tasks run on the thread that starts them (the main thread) and resume there;
/// pool work completes through MainThreadQueue::Main, so its awaiters resume on the main thread.
/// A Task and its result are for the main thread only.
///
/// Lifetime: destroying a Task never stops its work. A running coroutine or pool job goes on
/// to its end and its result is dropped; a failure nobody looked at is logged then.
/// A Task that never completes keeps its awaiters suspended.
template <typename T>
class [[nodiscard]] Task {
    static_assert(!std::is_reference_v<T>, "Task holds values, not references");

public:
    using promise_type = TaskDetail::Promise<T>;

    Task(Task&&) noexcept = default;
    Task& operator=(Task&&) noexcept = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    template <typename U = T>
        requires(!std::is_void_v<U>)
    static Task FromResult(U value) {
        auto state = std::make_shared<TaskDetail::State<T>>();
        state->SetValue(std::move(value));
        state->Finish();
        return Task(std::move(state));
    }
    static Task FromResult() requires std::is_void_v<T> {
        auto state = std::make_shared<TaskDetail::State<T>>();
        state->SetValue({});
        state->Finish();
        return Task(std::move(state));
    }

    /// False for a moved-from Task as well.
    bool IsDone() const { return m_State && m_State->Done(); }
    bool IsFaulted() const { return m_State && m_State->Faulted(); }

    /// The result; rethrows the work's exception. InvalidOperationError when not done.
    std::add_lvalue_reference_t<T> Get() {
        if (!IsDone()) throw InvalidOperationError("Task::Get: the task has not finished");
        if constexpr (std::is_void_v<T>) m_State->Value();
        else return m_State->Value();
    }

    /// Calls `onDone(Task<T>& finished)` on the main thread once done (at once if done already);
    /// `finished.Get()` gives the result or rethrows. An exception from onDone is logged.
    template <typename F>
        requires std::is_invocable_v<F&, Task<T>&>
    void Then(F onDone) {
        if (!m_State) throw InvalidOperationError("Task::Then: the task is empty");
        m_State->MarkObserved();
        auto fn = std::make_shared<F>(std::move(onDone));
        auto call = [state = m_State, fn] {
            Task finished(state);
            try {
                (*fn)(finished);
            } catch (...) {
                TaskDetail::ReportCallbackError(std::current_exception());
            }
        };
        if (!m_State->AddContinuation(call)) call();
    }

    /// As Then, but only while `owner` lives (not destroyed, nor waiting for destroy): a
    /// behaviour's callback may capture the behaviour, since it is dropped once it is gone.
    template <typename F>
        requires std::is_invocable_v<F&, Task<T>&>
    void Then(const Object& owner, F onDone) {
        Then([owner = owner.Handle(), fn = std::move(onDone)](Task<T>& finished) mutable {
            if (Object::Resolve(owner)) fn(finished);
        });
    }

    /// `co_await task` on a temporary moves the result out; on a named Task it gives a
    /// reference that lives as long as the Task.
    auto operator co_await() & { return TaskDetail::Awaiter<T, false>{Checked()}; }
    auto operator co_await() && { return TaskDetail::Awaiter<T, true>{Checked()}; }

private:
    friend class TaskDetail::PromiseBase<T>;
    friend class TaskPool;
    explicit Task(std::shared_ptr<TaskDetail::State<T>> state) : m_State(std::move(state)) {}
    const std::shared_ptr<TaskDetail::State<T>>& Checked() const {
        if (!m_State) throw InvalidOperationError("co_await: the task is empty");
        return m_State;
    }

    std::shared_ptr<TaskDetail::State<T>> m_State;
};

/// Lets `task` run on without a handle and calls `onDone(Task<T>&)` when it finishes.
template <typename T, typename F>
void StartDetached(Task<T> task, F onDone) {
    task.Then(std::move(onDone));
}

// Machinery below: what a Task shares with the work that completes it.

namespace TaskDetail {

template <typename T>
using Slot = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

/// What a Task and its producer share. Done and the continuations are touched on the main
/// thread only; a pool job writes the outcome first and then posts Finish to the main thread.
template <typename T>
class State {
public:
    ~State() {
        if (m_Error && !m_Observed) ReportUnobserved(m_Error);
    }
    bool Done() const { return m_Done; }
    bool Faulted() const { return m_Done && m_Error; }
    void SetValue(Slot<T> value) { m_Value.emplace(std::move(value)); }
    void SetError(std::exception_ptr error) { m_Error = std::move(error); }
    void MarkObserved() { m_Observed = true; }
    Slot<T>& Value() {
        m_Observed = true;
        if (m_Error) std::rethrow_exception(m_Error);
        return *m_Value;
    }
    /// False when already done: the caller goes on at once instead.
    bool AddContinuation(std::function<void()> next) {
        if (m_Done) return false;
        m_Continuations.push_back(std::move(next));
        return true;
    }
    void Finish() {
        m_Done = true;
        std::vector<std::function<void()>> next = std::move(m_Continuations);
        m_Continuations.clear();
        for (auto& fn : next) fn();
    }

private:
    bool m_Done = false;
    bool m_Observed = false;
    std::optional<Slot<T>> m_Value;
    std::exception_ptr m_Error;
    std::vector<std::function<void()>> m_Continuations;
};

template <typename T>
struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Promise<T>> self) noexcept {
        // The frame goes first, so a continuation that drops the last Task frees nothing twice.
        std::shared_ptr<State<T>> state = std::move(self.promise().m_State);
        self.destroy();
        state->Finish();
    }
    void await_resume() const noexcept {}
};

template <typename T>
class PromiseBase {
public:
    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter<T> final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { m_State->SetError(std::current_exception()); }
    Task<T> get_return_object();

protected:
    friend struct FinalAwaiter<T>;
    std::shared_ptr<State<T>> m_State = std::make_shared<State<T>>();
};

template <typename T>
class Promise : public PromiseBase<T> {
public:
    void return_value(T value) { this->m_State->SetValue(std::move(value)); }
};

template <>
class Promise<void> : public PromiseBase<void> {
public:
    void return_void() { m_State->SetValue({}); }
};

template <typename T, bool MoveOut>
struct Awaiter {
    std::shared_ptr<State<T>> state;
    bool await_ready() const noexcept { return state->Done(); }
    bool await_suspend(std::coroutine_handle<> waiting) {
        return state->AddContinuation(Resumer(waiting));
    }
    decltype(auto) await_resume() {
        if constexpr (std::is_void_v<T>) state->Value();
        else if constexpr (MoveOut) return T(std::move(state->Value()));
        else return static_cast<T&>(state->Value());
    }
};

}  // namespace TaskDetail

template <typename T>
Task<T> TaskDetail::PromiseBase<T>::get_return_object() {
    return Task<T>(m_State);
}

}  // namespace Engine
