#pragma once

#include "engine/core/Error.h"
#include "utility/extension/CallableArgument.h"
#include "utility/extension/SwithCase.h"

#include <type_traits>
#include <utility>

/// Control flow as calls on a value; every function returns the value (or the switch
/// state). Callbacks take no argument or the target; conditions are a bool, a function of
/// nothing, or a function of the target.
namespace Orlo::Extension::ChainStyleExtension {

namespace Detail {
template <typename F, typename T>
void Run(F& action, T& target) {
    if constexpr (std::is_invocable_v<F&, T&>) {
        action(target);
    } else {
        action();
    }
}
template <typename P, typename T>
bool Test(P& predicate, T& target) {
    if constexpr (std::is_invocable_v<P&, T&>) {
        return static_cast<bool>(predicate(target));
    } else if constexpr (std::is_invocable_v<P&>) {
        return static_cast<bool>(predicate());
    } else {
        return static_cast<bool>(predicate);
    }
}
template <typename F, typename T>
void Step(F& action, int i, T& target) {
    if constexpr (std::is_invocable_v<F&, int, T&>) {
        action(i, target);
    } else {
        action(i);
    }
}
}  // namespace Detail

template <typename T, typename... A>
T& Do(T& target, A&&... actions) {
    (Detail::Run(actions, target), ...);
    return target;
}

/// Runs `successAction` when the condition holds. An action declared to take a bool gets
/// the condition's answer instead and always runs.
template <typename T, typename P, typename A>
T& If(T& target, P predicate, A action) {
    bool answer = Detail::Test(predicate, target);
    if constexpr (DeclaresFirstArgument<A, bool>) {
        action(answer);
    } else if (answer) {
        Detail::Run(action, target);
    }
    return target;
}
template <typename T, typename P, typename S, typename F>
T& If(T& target, P predicate, S successAction, F failAction) {
    if (Detail::Test(predicate, target)) {
        Detail::Run(successAction, target);
    } else {
        Detail::Run(failAction, target);
    }
    return target;
}

template <typename T, typename P, typename... A>
T& While(T& target, P predicate, A&&... actions) {
    while (Detail::Test(predicate, target)) (Detail::Run(actions, target), ...);
    return target;
}
template <typename T, typename P, typename... A>
T& DoWhile(T& target, P predicate, A&&... actions) {
    do {
        (Detail::Run(actions, target), ...);
    } while (Detail::Test(predicate, target));
    return target;
}

/// action(i) or action(i, target) for i = from, from + step, ... while i < to. A step
/// that cannot reach `to` is an ArgumentOutOfRangeError; i never overflows.
template <typename T, typename F>
T& For(T& target, int from, int to, int step, F action) {
    if (from < to && step <= 0) throw Engine::ArgumentOutOfRangeError("step: must be positive to reach 'to'");
    for (int i = from; i < to;) {
        Detail::Step(action, i, target);
        if (static_cast<long long>(to) - i <= step) break;
        i += step;
    }
    return target;
}
template <typename T, typename F>
T& For(T& target, int from, int to, F action) {
    return For(target, from, to, 1, std::move(action));
}
template <typename T, typename F>
T& For(T& target, int count, F action) {
    return For(target, 0, count, 1, std::move(action));
}

/// A switch on `value`; TOther is the declared parameter type of `action`.
template <typename TCase, typename F>
auto Switch(TCase value, F action) {
    using TOther = FirstArgumentOf<F>;
    return SwitchState<TCase, TOther>(SwithCase<TCase, TOther>{std::move(value), std::move(action)});
}
template <typename TIn, typename S, typename F>
    requires std::is_invocable_v<S&, const TIn&>
auto Switch(const TIn& input, S selector, F action) {
    return Switch(selector(input), std::move(action));
}

/// A case matching `option` (by equality) or a predicate on the value: runs the action
/// with `other`, then ends the chain when `bBreak` is set.
template <typename TCase, typename TOther, typename O, typename V>
SwitchState<TCase, TOther> Case(SwitchState<TCase, TOther> state, const O& option, V&& other, bool bBreak = true) {
    if (!state) return state;
    bool matches;
    if constexpr (std::is_invocable_r_v<bool, const O&, const TCase&> && !std::equality_comparable_with<O, TCase>) {
        matches = option(state->Value);
    } else {
        matches = state->Value == option;
    }
    if (!matches) return state;
    state->Action(std::forward<V>(other));
    if (bBreak) return std::nullopt;
    return state;
}
/// Runs the action when no breaking case has matched.
template <typename TCase, typename TOther, typename V>
SwitchState<TCase, TOther> Default(SwitchState<TCase, TOther> state, V&& other) {
    if (state) state->Action(std::forward<V>(other));
    return state;
}

}  // namespace Orlo::Extension::ChainStyleExtension
