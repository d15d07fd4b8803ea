/*
 * Plays haptics through the browser's vibration call. Each kind of request becomes an on/off list
 * built by VibrationPattern and goes through one function into script, which checks for the call
 * again and does nothing without it.
 */
#include "engine/web/browser/VibrationHaptics.h"

#include "engine/web/VibrationPattern.h"

#include <emscripten/emscripten.h>

namespace Engine {
namespace {

EM_JS(int, tumblepot_can_vibrate, (), { return typeof navigator !== "undefined" && typeof navigator.vibrate === "function" ? 1 : 0; });

// An empty pattern stops what plays.
EM_JS(void, tumblepot_vibrate, (const unsigned* ms, int count), {
    if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return;
    navigator.vibrate(Array.from(HEAPU32.subarray(ms >> 2, (ms >> 2) + count)));
});

}  // namespace

bool VibrationHaptics::IsSupported() const { return tumblepot_can_vibrate() != 0; }

void VibrationHaptics::Vibrate(const std::vector<std::uint32_t>& pattern) {
    // The script turns the byte address into a 32-bit index (4096 becomes 1024) and copies the
    // numbers out, so the vector need only live until this returns.
    tumblepot_vibrate(pattern.data(), static_cast<int>(pattern.size()));
}

void VibrationHaptics::DoPlay(HapticType type) { Vibrate(VibrationPattern::Predefined(type)); }

void VibrationHaptics::DoPlayPattern(std::span<const std::int64_t> timings, std::span<const int> amplitudes, int repeat) {
    Vibrate(VibrationPattern::FromSegments(timings, amplitudes, repeat));
}

void VibrationHaptics::DoPulse(std::int64_t durationMs, int amplitude) {
    Vibrate(VibrationPattern::Pulse(durationMs, amplitude));
}

void VibrationHaptics::DoCancel() { Vibrate({}); }

}  // namespace Engine
