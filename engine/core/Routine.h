#pragma once

#include "engine/core/RoutineFrames.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

/// A timed routine: a C++20 coroutine started by a behaviour (Behaviour::StartRoutine) and
/// stopped with it. It runs at once up to its first wait, then the runtime resumes it.
///
///     Routine Blink() { while (true) { Toggle(); co_await WaitForSeconds{0.5f}; } }
///
/// A routine can wait for another: `co_await Other();` runs Other to its end first.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        std::coroutine_handle<> Parent;
        std::exception_ptr Error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Error = std::current_exception(); }
        static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { RoutineFrames::Free(frame, size); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_Handle = std::exchange(o.m_Handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(m_Handle); }
    bool Done() const { return !m_Handle || m_Handle.done(); }
    Handle Release() { return std::exchange(m_Handle, {}); }

    // Awaiting a routine inside another runs it as a nested step.
    bool await_ready() const noexcept { return Done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume() const {
        if (m_Handle && m_Handle.promise().Error) std::rethrow_exception(m_Handle.promise().Error);
    }

private:
    explicit Routine(Handle h) : m_Handle(h) {}
    void Reset() {
        if (m_Handle) m_Handle.destroy();
        m_Handle = {};
    }
    Handle m_Handle;
};

/// Waits `Seconds` of scaled game time (stopped while the time scale is 0).
struct WaitForSeconds {
    float Seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

/// Waits `Seconds` of real time, ignoring the time scale.
struct WaitForSecondsRealtime {
    float Seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

/// Resumes in the next frame, after the frame hooks.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

/// Resumes at the end of the current frame, after the late hooks.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

/// Resumes after the next physics step.
struct WaitForPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

/// Resumes in the first frame in which `Predicate` returns true (checked once per frame).
struct WaitUntil {
    std::function<bool()> Predicate;
    bool await_ready() const { return Predicate && Predicate(); }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

/// Identifies a started routine so it can be stopped; stale ids are ignored.
struct RoutineId {
    std::uint64_t Value = 0;
    bool operator==(const RoutineId&) const = default;
    explicit operator bool() const { return Value != 0; }
};

}  // namespace Engine
