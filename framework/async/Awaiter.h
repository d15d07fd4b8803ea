#pragma once

#include <coroutine>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace Vesk::Async {

/// A hand-completed awaitable: code waits on it (`co_await awaiter`) and other code
/// completes or cancels it later. `Awaiter<>` carries no result, `Awaiter<T>` a T.
/// Main thread only. A waiter of a cancelled awaiter never resumes.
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
        std::vector<std::function<void()>> next = std::move(m_Actions);
        m_Actions.clear();
        for (auto& fn : next) fn();
    }
    /// Drops the waiters without resuming them.
    void Cancle() {
        m_Actions.clear();
        m_IsCancle = true;
    }
    void OnCompleted(std::function<void()> continuation) { m_Actions.push_back(std::move(continuation)); }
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
        void await_suspend(std::coroutine_handle<> waiting) { self->OnCompleted([waiting] { waiting.resume(); }); }
        decltype(auto) await_resume() const { return self->GetResult(); }
    };
    Proxy<Awaiter> operator co_await() & { return {this}; }

private:
    std::vector<std::function<void()>> m_Actions;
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
