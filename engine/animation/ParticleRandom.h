#pragma once

#include "engine/core/Vec3.h"

#include <cstdint>

namespace Engine {

/// A small PCG generator: the same seed gives the same particles on every platform,
/// which standard distributions do not promise.
class ParticleRandom {
public:
    explicit ParticleRandom(std::uint32_t seed = 0) { Seed(seed); }

    void Seed(std::uint32_t seed) {
        m_State = 0;
        Next();
        m_State += 0x853c49e6748fea9bULL + seed;
        Next();
    }
    std::uint32_t Next() {
        const std::uint64_t old = m_State;
        m_State = old * 6364136223846793005ULL + 1442695040888963407ULL;
        const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
    }
    /// Uniform in [0, 1).
    float Value01() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Value01(); }
    Vec3 OnUnitSphere() {
        const float z = Range(-1.0f, 1.0f);
        const float angle = Range(0.0f, 2.0f * Mathf::Pi);
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return {r * std::cos(angle), r * std::sin(angle), z};
    }

private:
    std::uint64_t m_State = 0;
};

}  // namespace Engine
