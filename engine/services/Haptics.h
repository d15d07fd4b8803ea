#pragma once

#include "engine/services/HapticType.h"

#include <cstdint>
#include <memory>
#include <span>

namespace Engine {

/// The device's vibration. Calls are checked here, so every implementation gets valid
/// input; amplitudes run from 0 (off) to 255 (strongest), times are milliseconds.
/// Main thread only.
class Haptics {
public:
    static constexpr int MaxAmplitude = 255;

    virtual ~Haptics() = default;

    /// The process-wide service; a recording one until the front end installs its own.
    static Haptics& Current();
    /// Installs `haptics` (null: back to a fresh recording one) and returns the previous.
    static std::unique_ptr<Haptics> SetCurrent(std::unique_ptr<Haptics> haptics);

    virtual void Initialize() {}
    virtual void Release() {}
    virtual bool IsSupported() const { return true; }

    void Play(HapticType type);
    /// Segments of `timings` ms at `amplitudes`; `repeat` is the index the pattern loops
    /// back to, -1 for once. ArgumentError on lengths that differ, ArgumentOutOfRangeError
    /// on a negative time, an amplitude outside 0..255 or a repeat index outside the pattern.
    void PlayPattern(std::span<const std::int64_t> timings, std::span<const int> amplitudes, int repeat = -1);
    /// One pulse; ArgumentOutOfRangeError on a negative duration or a bad amplitude.
    void Pulse(std::int64_t durationMs, int amplitude);
    /// Stops a running pattern or pulse.
    void Cancel() { DoCancel(); }

protected:
    virtual void DoPlay(HapticType type) = 0;
    virtual void DoPlayPattern(std::span<const std::int64_t> timings, std::span<const int> amplitudes, int repeat) = 0;
    virtual void DoPulse(std::int64_t durationMs, int amplitude) = 0;
    virtual void DoCancel() = 0;
};

}  // namespace Engine
