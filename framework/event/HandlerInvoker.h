#pragma once

#include "engine/core/Error.h"
#include "engine/core/Object.h"
#include "framework/event/MethodInfo.h"
#include "framework/util/TypeName.h"

#include <memory>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Vesk::Event::Detail {

/// One adapted argument as the parameter's type: an empty box gives the type's default.
template <typename P>
P ConvertArgument(const std::any& value, std::string_view method, std::size_t index) {
    if constexpr (std::is_same_v<P, std::any>) {
        return value;
    } else {
        if (!value.has_value()) {
            if constexpr (std::is_default_constructible_v<P>) return P{};
            else throw Engine::ArgumentNullError("handler " + std::string(method) + ": parameter " + std::to_string(index) + " needs a value");
        }
        if (const P* p = std::any_cast<P>(&value)) return *p;
        throw Engine::InvalidCastError("handler " + std::string(method) + ": parameter " + std::to_string(index) + " takes " +
                                       Util::ShortTypeName(typeid(P)) + ", not " +
                                       Util::ShortTypeName(value.type()));
    }
}

template <typename... A>
std::vector<ParameterInfo> Parameters(const std::vector<std::string>& names) {
    std::vector<ParameterInfo> out{ParameterInfo{typeid(std::decay_t<A>), {}}...};
    for (std::size_t i = 0; i < out.size() && i < names.size(); ++i) out[i].Name = names[i];
    return out;
}

/// Calls `fn(args...)` with the call adapted to A...; boxes the result. `name` is for
/// messages only: a view, so no call builds a string.
template <typename R, typename... A, typename F>
std::any CallAdapted(F&& fn, const HandlerCall& call, std::string_view name) {
    static_assert(((!std::is_reference_v<A> || std::is_const_v<std::remove_reference_t<A>>) && ...),
                  "handler parameters are values or const references");
    auto invoke = [&]() -> std::any {
        if constexpr (sizeof...(A) == 0) {
            if constexpr (std::is_void_v<R>) return (fn(), std::any{});
            else return std::any(fn());
        } else if constexpr (sizeof...(A) == 1 &&
                             (std::is_same_v<std::decay_t<A>, std::vector<std::any>> && ...)) {
            static const std::vector<std::any> none;
            const std::vector<std::any>& args = call.Args ? *call.Args : none;
            if constexpr (std::is_void_v<R>) return (fn(args), std::any{});
            else return std::any(fn(args));
        } else if constexpr (sizeof...(A) == 1 && (std::is_same_v<std::decay_t<A>, EventArgs> && ...)) {
            EventArgs e{call.Sender ? *call.Sender : std::any{}, call.Args ? *call.Args : std::vector<std::any>{}};
            if constexpr (std::is_void_v<R>) return (fn(e), std::any{});
            else return std::any(fn(e));
        } else {
            return [&]<std::size_t... I>(std::index_sequence<I...>) -> std::any {
                if (call.Values.size() != sizeof...(A))
                    throw Engine::ArgumentError("handler " + std::string(name) + ": wrong number of arguments");
                if constexpr (std::is_void_v<R>)
                    return (fn(ConvertArgument<std::decay_t<A>>(call.Values[I], name, I)...), std::any{});
                else return std::any(fn(ConvertArgument<std::decay_t<A>>(call.Values[I], name, I)...));
            }(std::index_sequence_for<A...>{});
        }
    };
    return invoke();
}

/// The handler's object as a T: cast down from its Engine::Object base when it has one,
/// otherwise the registered address taken as a T (the registering type was T itself).
template <typename T>
T* TargetAs(const HandlerTarget& target) {
    using Plain = std::remove_const_t<T>;
    if constexpr (std::is_base_of_v<Engine::Object, Plain>) {
        if (target.Object) return static_cast<Plain*>(target.Object);
    }
    return static_cast<Plain*>(target.Ptr);
}

/// A member handler of T (the described class), declared in C (T or one of its bases).
template <typename T, typename C, typename R, typename... A, typename M>
std::shared_ptr<const MethodInfo> MakeMember(std::string name, M method, const std::vector<std::string>& names) {
    std::string label = name;
    return std::make_shared<MethodInfo>(
        std::move(name), false, Parameters<A...>(names), [method, label](const HandlerTarget& target, const HandlerCall& call) {
            C* self = TargetAs<T>(target);  // T to C: the compiler adjusts for C's place in T
            return CallAdapted<R, A...>([&](auto&&... a) -> R { return (self->*method)(std::forward<decltype(a)>(a)...); },
                                        call, label);
        });
}

}  // namespace Vesk::Event::Detail
