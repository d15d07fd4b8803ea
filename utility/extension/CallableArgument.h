/*
 * Extracts a callable's first parameter type at compile time: the decayed type is reduced to a
 * plain signature, R(A...), from which the first parameter is taken. A callable without parameters
 * yields no Type, which the concept reports as false.
 */
#pragma once

#include <type_traits>

namespace Orlo::Extension {

namespace Detail {
template <typename S>
struct FirstArgument {};
template <typename R, typename A, typename... More>
struct FirstArgument<R(A, More...)> {
    using Type = A;
};
template <typename M>
struct MemberSignature {};
template <typename R, typename C, typename... A>
struct MemberSignature<R (C::*)(A...)> {
    using Type = R(A...);
};
template <typename R, typename C, typename... A>
struct MemberSignature<R (C::*)(A...) const> {
    using Type = R(A...);
};
template <typename F, typename = void>
struct SignatureOf {};
// A generic or overloaded call operator has no single address, so this specialization drops out
// for it.
template <typename F>
struct SignatureOf<F, std::void_t<decltype(&F::operator())>> {
    using Type = typename MemberSignature<decltype(&F::operator())>::Type;
};
template <typename R, typename... A>
struct SignatureOf<R (*)(A...)> {
    using Type = R(A...);
};
}  // namespace Detail

/// The declared type of a callable's first parameter (decayed), for callables with one
/// non-template call operator: lambdas, std::function, function pointers.
template <typename F>
using FirstArgumentOf =
    std::remove_cvref_t<typename Detail::FirstArgument<typename Detail::SignatureOf<std::decay_t<F>>::Type>::Type>;

// Exact match: `const bool&` counts as bool, int does not.
template <typename F, typename A>
concept DeclaresFirstArgument = requires { typename FirstArgumentOf<F>; } && std::is_same_v<FirstArgumentOf<F>, A>;

}  // namespace Orlo::Extension
