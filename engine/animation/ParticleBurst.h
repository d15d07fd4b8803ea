#pragma once

namespace Engine {

/// A number of particles emitted at once at `Time` seconds into each play of the system,
/// repeated `Cycles` times `Interval` seconds apart (Cycles 0: until the play ends).
struct ParticleBurst {
    float Time = 0;
    int Count = 30;
    int Cycles = 1;
    float Interval = 0.01f;
    float Probability = 1;  ///< chance that a cycle emits at all
    bool operator==(const ParticleBurst&) const = default;
};

}  // namespace Engine
