#pragma once

#include "engine/animation/MinMaxCurve.h"
#include "engine/animation/ParticleBurst.h"
#include "engine/core/Color.h"

#include <cstdint>
#include <vector>

namespace Engine {

/// What a particle system emits and how; every field is read from templates under its
/// camelCase name ("startLifetime", "rateOverTime", ...). Times are seconds of the system's
/// own clock (scaled game time × SimulationSpeed unless UseUnscaledTime).
struct ParticleSettings {
    enum class Shape { Sphere, Hemisphere, Cone };
    enum class Space { Local, World };
    /// What the system does to its object once a play has ended and its particles died.
    enum class StopAction { None, Disable, Destroy };

    float Duration = 5;
    bool Looping = true;
    MinMaxCurve StartDelay = 0.0f;
    MinMaxCurve StartLifetime = 5.0f;
    MinMaxCurve StartSpeed = 5.0f;
    MinMaxCurve StartSize = 1.0f;
    Color StartColor{1, 1, 1, 1};
    /// With RandomStartColor each particle picks between StartColor and this.
    Color StartColorMax{1, 1, 1, 1};
    bool RandomStartColor = false;
    float GravityModifier = 0;
    float SimulationSpeed = 1;
    bool UseUnscaledTime = false;
    Space SimulationSpace = Space::Local;
    bool PlayOnAwake = true;
    int MaxParticles = 1000;
    /// Off: every play draws the same particles from RandomSeed.
    bool AutoRandomSeed = true;
    std::uint32_t RandomSeed = 0;
    StopAction OnStop = StopAction::None;

    bool EmissionEnabled = true;
    /// Particles per second, over the normalised time of each play.
    MinMaxCurve RateOverTime = 10.0f;
    std::vector<ParticleBurst> Bursts;

    /// Emission around the local up axis: a cone of ShapeAngle degrees from a disc of
    /// ShapeRadius, or outward from a (half) sphere of ShapeRadius.
    Shape EmitShape = Shape::Cone;
    float ShapeRadius = 1;
    float ShapeAngle = 25;

    /// Size and colour at the end of a particle's life, relative to its start (straight between).
    float EndSizeMultiplier = 1;
    Color EndColorMultiplier{1, 1, 1, 1};
};

}  // namespace Engine
