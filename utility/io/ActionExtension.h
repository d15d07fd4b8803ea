#pragma once

#include <functional>
#include <vector>

namespace Orlo::Extension {

struct ActionExtension {
    /// Calls each callback in order with the same arguments; empty ones are skipped.
    template <typename... A>
    static void Invoke(const std::vector<std::function<void(A...)>>& actions, A... args) {
        for (const auto& a : actions)
            if (a) a(args...);
    }
};

}  // namespace Orlo::Extension
