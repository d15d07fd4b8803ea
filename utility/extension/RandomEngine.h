#pragma once

#include <chrono>
#include <cstddef>
#include <random>

namespace Orlo::Extension {

/// The generator behind every random pick of the library. Each extension family keeps
/// one, seeded from the clock; tests pass their own seeded engine instead.
using RandomEngine = std::mt19937;

inline RandomEngine MakeClockSeededEngine() {
    return RandomEngine(static_cast<RandomEngine::result_type>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
}

/// Uniform in [0, count); count must be positive.
inline std::size_t NextIndex(RandomEngine& engine, std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(engine);
}

}  // namespace Orlo::Extension
