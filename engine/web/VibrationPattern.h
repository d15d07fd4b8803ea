#pragma once

#include "engine/services/HapticType.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

/// What the browser's vibration call takes: milliseconds alternating on, off, on, ...
/// A phone motor has one strength, so a segment vibrates when its amplitude is above zero;
/// neighbouring segments of the same kind merge. The call cannot loop, so a repeating
/// pattern plays its segments once, then its repeated part up to MaxRepeatMs in all.
struct VibrationPattern {
    static constexpr std::int64_t MaxRepeatMs = 5000;

    /// Checked input (Haptics checks it): timings and amplitudes of the same length.
    static std::vector<std::uint32_t> FromSegments(std::span<const std::int64_t> timings,
                                                   std::span<const int> amplitudes, int repeat);
    /// A pulse of `durationMs`: on, or nothing at amplitude 0.
    static std::vector<std::uint32_t> Pulse(std::int64_t durationMs, int amplitude);
    /// The short buzzes the predefined haptics play.
    static std::vector<std::uint32_t> Predefined(HapticType type);
};

}  // namespace Engine
