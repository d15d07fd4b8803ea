#pragma once

#include "engine/core/Routine.h"

#include <coroutine>
#include <exception>
#include <utility>
#include <variant>

namespace Orlo::Extension {

/// A routine written as a sequence of steps: a generator whose every `co_yield` says what the
/// step waits for. `ScriptExtension::ToFixedRoutine` runs it on the engine's scheduler.
///
///     StepRoutine Fade() { while (alpha > 0) { alpha -= 0.1f; co_yield StepRoutine::NextFrame{}; } }
///
/// What a step may yield:
/// - `NextFrame{}` or `false`: wait a frame;
/// - `true`: go on at once, in the same frame;
/// - another StepRoutine: run it to its end first, starting in the same frame;
/// - one of the engine's waits (`Engine::WaitForSeconds`, `WaitForSecondsRealtime`,
///   `WaitForEndOfFrame`, `WaitForPhysicsStep`, `WaitUntil`).
/// Nothing runs until the first `Advance`. Main thread only, as all routines.
class StepRoutine {
public:
    struct NextFrame {};
    using Wait = std::variant<NextFrame, bool, Engine::WaitForSeconds, Engine::WaitForSecondsRealtime,
                              Engine::WaitForEndOfFrame, Engine::WaitForPhysicsStep, Engine::WaitUntil>;

    struct promise_type {
        Wait Yielded;
        std::coroutine_handle<promise_type> Nested;
        std::exception_ptr Error;

        StepRoutine get_return_object() { return StepRoutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        template <typename W>
        std::suspend_always yield_value(W wait) {
            Yielded = Wait(std::move(wait));
            return {};
        }
        std::suspend_always yield_value(StepRoutine nested) {
            Nested = std::exchange(nested.m_Handle, {});
            return {};
        }
        void return_void() {}
        void unhandled_exception() { Error = std::current_exception(); }
    };

    StepRoutine() = default;
    StepRoutine(StepRoutine&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
    StepRoutine& operator=(StepRoutine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_Handle = std::exchange(o.m_Handle, {});
        }
        return *this;
    }
    ~StepRoutine() { Reset(); }

    bool Valid() const { return static_cast<bool>(m_Handle); }
    /// Runs up to the next `co_yield`: true when it yielded, false once it has ended (or for
    /// an empty routine). An exception the body threw comes out here.
    bool Advance() {
        if (!m_Handle || m_Handle.done()) return false;
        m_Handle.promise().Nested = {};
        m_Handle.resume();
        if (m_Handle.promise().Error) std::rethrow_exception(std::exchange(m_Handle.promise().Error, {}));
        return !m_Handle.done();
    }
    /// What the last step yielded (when it did not yield a routine).
    const Wait& Yielded() const { return m_Handle.promise().Yielded; }
    /// The routine the last step yielded, handed over to the caller; empty when it yielded a wait.
    StepRoutine TakeNested() { return m_Handle ? StepRoutine(std::exchange(m_Handle.promise().Nested, {})) : StepRoutine(); }

private:
    explicit StepRoutine(std::coroutine_handle<promise_type> h) : m_Handle(h) {}
    void Reset() {
        if (!m_Handle) return;
        // A nested routine yielded but never taken is owned here.
        if (auto nested = std::exchange(m_Handle.promise().Nested, {})) nested.destroy();
        m_Handle.destroy();
        m_Handle = {};
    }
    std::coroutine_handle<promise_type> m_Handle;
};

}  // namespace Orlo::Extension
