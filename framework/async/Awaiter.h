#pragma once

#include "engine/core/Task.h"

#include <coroutine>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace Vesk::Async {

namespace Detail {
/// Whether a coroutine's frame frees itself when it ends (an Engine::Task's does): such a
/// frame that will never resume is the awaiter's to destroy.
template <typename P>
inline constexpr bool OwnsItsFrame = false;
template <typename T>
inline constexpr bool OwnsItsFrame<Engine::TaskDetail::Promise<T>> = true;
}  // namespace Detail

/// A hand-completed awaitable: code waits on it (`co_await awaiter`) and other code
/// completes or cancels it later. `Awaiter<>` carries no result, `Awaiter<T>` a T.
/// Cancelling drops the waiters without resuming them, and destroys the frame of each
/// waiting Engine::Task coroutine (its locals are released; its Task never completes).
/// The frame of any other coroutine stays its owner's to destroy.
/// Threads: main thread only.
template <typename T = void>
class Awaiter;

template <>
class Awaiter<void> {
public:
    Awaiter() = default;
    Awaiter(const Awaiter&) = delete;
    Awaiter& operator=(const Awaiter&) = delete;

    /// Marks it completed and resumes the waiters registered so far, in order.
    void Complete() {
        m_IsCompleted = true;
        // Taken first: a continuation may wait again or free this awaiter.
        std::vector<Waiter> next = std::move(m_Actions);
        m_Actions.clear();
        for (auto& w : next) w.resume();
    }
    /// Drops the waiters without resuming them; destroys the frames that are its to free.
    void Cancle() {
        m_IsCancle = true;
        // Taken first: a destroyed frame may hold the last reference to this awaiter.
        std::vector<Waiter> dropped = std::move(m_Actions);
        m_Actions.clear();
        for (auto& w : dropped)
            if (w.frame) w.frame.destroy();
    }
    void OnCompleted(std::function<void()> continuation) { m_Actions.push_back({std::move(continuation), {}}); }
    Awaiter& GetAwaiter() { return *this; }
    void GetResult() const {}
    bool IsCompleted() const { return m_IsCompleted; }
    bool IsCancle() const { return m_IsCancle; }

    /// `co_await` goes through a small proxy: GCC 12 copies an awaiter reached through a
    /// dereference (`co_await *ptr`), and the copy would never be completed.
    template <typename A>
    struct Proxy {
        A* self;
        bool await_ready() const noexcept { return self->IsCompleted(); }
        template <typename P>
        void await_suspend(std::coroutine_handle<P> waiting) {
            std::coroutine_handle<> frame;
            if constexpr (Detail::OwnsItsFrame<P>) frame = waiting;
            self->m_Actions.push_back({[waiting] { waiting.resume(); }, frame});
        }
        decltype(auto) await_resume() const { return self->GetResult(); }
    };
    Proxy<Awaiter> operator co_await() & { return {this}; }

private:
    struct Waiter {
        std::function<void()> resume;
        std::coroutine_handle<> frame;  // destroyed on cancel when set
    };

    std::vector<Waiter> m_Actions;
    bool m_IsCompleted = false;
    bool m_IsCancle = false;
};

template <typename T>
class Awaiter : public Awaiter<void> {
public:
    void Complete(T result) {
        m_Result = std::move(result);
        Awaiter<void>::Complete();
    }
    Awaiter& GetAwaiter() { return *this; }
    /// The result of the last completion (a default T before any).
    const T& GetResult() const {
        static const T none{};
        return m_Result ? *m_Result : none;
    }
    Proxy<Awaiter> operator co_await() & { return {this}; }

private:
    using Awaiter<void>::Complete;
    std::optional<T> m_Result;
};

}  // namespace Vesk::Async
