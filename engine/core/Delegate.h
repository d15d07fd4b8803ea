#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <typeindex>
#include <utility>

namespace Engine {

template <typename Sig>
class Delegate;

/// A callable that remembers what it binds: two delegates made separately from the same
/// object and method compare equal, so a handler is removed by building it again.
/// Free functions compare by address; lambdas only equal their own copies.
template <typename R, typename... A>
class Delegate<R(A...)> {
public:
    Delegate() = default;

    template <typename T, typename M>
        requires std::is_member_function_pointer_v<M>
    Delegate(T* target, M method)
        : m_Target(target), m_MethodType(typeid(M)), m_Call([target, method](A... a) -> R {
              return std::invoke(method, target, std::forward<A>(a)...);
          }) {
        static_assert(sizeof(M) <= sizeof(m_MethodBytes));
        std::memcpy(m_MethodBytes, &method, sizeof(M));
    }

    Delegate(R (*fn)(A...)) : m_Target(reinterpret_cast<const void*>(fn)), m_MethodType(typeid(fn)), m_Call(fn) {}

    /// Wraps any callable; equal only to copies of this delegate.
    template <typename F>
        requires(!std::is_same_v<std::decay_t<F>, Delegate> && !std::is_pointer_v<std::decay_t<F>> &&
                 std::is_invocable_r_v<R, F, A...>)
    Delegate(F&& f) : m_LambdaId(NextLambdaId()), m_MethodType(typeid(void)), m_Call(std::forward<F>(f)) {}

    R operator()(A... a) const { return m_Call(std::forward<A>(a)...); }
    explicit operator bool() const { return static_cast<bool>(m_Call); }

    /// The bound object, or null for free functions and lambdas.
    const void* Target() const { return m_LambdaId == 0 ? m_Target : nullptr; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (!a.m_Call || !b.m_Call) return !a.m_Call && !b.m_Call;
        if (a.m_LambdaId != 0 || b.m_LambdaId != 0) return a.m_LambdaId == b.m_LambdaId;
        return a.m_Target == b.m_Target && a.m_MethodType == b.m_MethodType &&
               std::memcmp(a.m_MethodBytes, b.m_MethodBytes, sizeof(a.m_MethodBytes)) == 0;
    }

private:
    static std::uint64_t NextLambdaId() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }

    const void* m_Target = nullptr;
    std::uint64_t m_LambdaId = 0;
    std::type_index m_MethodType = typeid(void);
    alignas(8) unsigned char m_MethodBytes[16] = {};
    std::function<R(A...)> m_Call;
};

}  // namespace Engine
