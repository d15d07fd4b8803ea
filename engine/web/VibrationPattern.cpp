/*
 * Turns haptic requests into the alternating lists of milliseconds that the browser plays.
 * Segments go through one appending helper that keeps even slots vibrating and odd slots pausing,
 * so the list's length alone tells the kind of its last entry. A repeat is unrolled by appending
 * the same segments again, and the tail is trimmed last.
 */
#include "engine/web/VibrationPattern.h"

#include <algorithm>
#include <limits>

namespace Engine {
namespace {

std::uint32_t Clamp(std::int64_t ms) {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(ms, 0, std::numeric_limits<std::uint32_t>::max()));
}

/// Appends a segment, merging it into the last one of the same kind (odd slots are pauses).
void Add(std::vector<std::uint32_t>& out, bool on, std::int64_t ms) {
    // An empty segment leaves no entry, so its two neighbours can still merge when they are of one
    // kind.
    if (ms <= 0) return;
    if (out.empty() && !on) out.push_back(0);  // the call starts with a vibration
    const bool lastOn = out.size() % 2 == 1;
    if (!out.empty() && lastOn == on) out.back() = Clamp(static_cast<std::int64_t>(out.back()) + ms);
    else out.push_back(Clamp(ms));
}

}  // namespace

std::vector<std::uint32_t> VibrationPattern::FromSegments(std::span<const std::int64_t> timings,
                                                          std::span<const int> amplitudes, int repeat) {
    std::vector<std::uint32_t> out;
    const std::size_t n = std::min(timings.size(), amplitudes.size());
    for (std::size_t i = 0; i < n; ++i) Add(out, amplitudes[i] > 0, timings[i]);
    if (repeat >= 0 && static_cast<std::size_t>(repeat) < n) {
        std::int64_t loop = 0;
        for (std::size_t i = static_cast<std::size_t>(repeat); i < n; ++i) loop += std::max<std::int64_t>(0, timings[i]);
        // Counting starts at one loop because the first pass already played it: a 1000 ms loop
        // gets four more copies, 5000 ms in all. Segments before `repeat` are not counted. Without
        // `loop > 0`, a loop of zero length would never end.
        for (std::int64_t played = loop; loop > 0 && played + loop <= MaxRepeatMs; played += loop)
            for (std::size_t i = static_cast<std::size_t>(repeat); i < n; ++i) Add(out, amplitudes[i] > 0, timings[i]);
    }
    while (!out.empty() && (out.size() % 2 == 0 || out.back() == 0)) out.pop_back();  // a trailing pause does nothing
    return out;
}

std::vector<std::uint32_t> VibrationPattern::Pulse(std::int64_t durationMs, int amplitude) {
    if (durationMs <= 0 || amplitude <= 0) return {};
    return {Clamp(durationMs)};
}

std::vector<std::uint32_t> VibrationPattern::Predefined(HapticType type) {
    switch (type) {
        case HapticType::Selection: return {10};
        case HapticType::LightImpact: return {15};
        case HapticType::MediumImpact: return {25};
        case HapticType::HeavyImpact: return {40};
        case HapticType::Success: return {20, 60, 20};
        case HapticType::Warning: return {30, 80, 30};
        case HapticType::Failure: return {40, 60, 40, 60, 40};
    }
    return {20};
}

}  // namespace Engine
