/*
 * Chains two callables into one closure that owns both and feeds the first one's result to the
 * second.
 */
#pragma once

#include <functional>
#include <utility>

namespace Orlo::Extension {

struct FuncExtension {
    /// x ↦ composeFunc(func(x)).
    template <typename F, typename G>
    static auto Compose(F func, G composeFunc) {
        // The closure is not mutable, so both callables must be callable as const.
        return [func = std::move(func), composeFunc = std::move(composeFunc)](auto&&... x) {
            return composeFunc(func(std::forward<decltype(x)>(x)...));
        };
    }
};

}  // namespace Orlo::Extension
