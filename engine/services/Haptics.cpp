/*
 * Holds the process-wide haptics service and validates requests before they reach an
 * implementation. The public calls throw on bad arguments and otherwise forward to their protected
 * Do counterparts, so a rejected call has no effect on the device or the recording.
 */
#include "engine/services/Haptics.h"

#include "engine/core/Error.h"
#include "engine/services/RecordingHaptics.h"

#include <string>

namespace Engine {
namespace {

std::unique_ptr<Haptics>& Slot() {
    static std::unique_ptr<Haptics> current = std::make_unique<RecordingHaptics>();
    return current;
}

// Both ends are allowed: 0 and 255 pass, -1 and 256 throw. `name` lets the message point at the
// exact pattern entry.
void CheckAmplitude(int amplitude, const std::string& name) {
    if (amplitude < 0 || amplitude > Haptics::MaxAmplitude)
        throw ArgumentOutOfRangeError(name + " is " + std::to_string(amplitude) + ", outside 0.." +
                                      std::to_string(Haptics::MaxAmplitude));
}

}  // namespace

Haptics& Haptics::Current() { return *Slot(); }

std::unique_ptr<Haptics> Haptics::SetCurrent(std::unique_ptr<Haptics> haptics) {
    std::unique_ptr<Haptics> previous = std::move(Slot());
    // Null installs a new recorder, so Current() always has an object to return.
    Slot() = haptics ? std::move(haptics) : std::make_unique<RecordingHaptics>();
    return previous;
}

void Haptics::Play(HapticType type) {
    // Relies on HeavyImpact being the last enumerator; one added after it would be rejected until
    // this bound moves.
    if (static_cast<int>(type) < 0 || type > HapticType::HeavyImpact)
        throw ArgumentOutOfRangeError("haptic type " + std::to_string(static_cast<int>(type)) + " is not known");
    DoPlay(type);
}

void Haptics::PlayPattern(std::span<const std::int64_t> timings, std::span<const int> amplitudes, int repeat) {
    // Must come first, because the loop below indexes both spans by the size of `timings`.
    if (timings.size() != amplitudes.size())
        throw ArgumentError("timings has " + std::to_string(timings.size()) + " entries but amplitudes has " +
                            std::to_string(amplitudes.size()));
    for (std::size_t i = 0; i < timings.size(); ++i) {
        if (timings[i] < 0)
            throw ArgumentOutOfRangeError("timings[" + std::to_string(i) + "] is negative (" +
                                          std::to_string(timings[i]) + " ms)");
        CheckAmplitude(amplitudes[i], "amplitudes[" + std::to_string(i) + "]");
    }
    // With three segments, -1, 0, 1 and 2 pass while -2 and 3 throw. An empty pattern accepts only
    // -1. The sign is tested before the cast, which would turn a negative number into a huge
    // index.
    if (repeat < -1 || (repeat >= 0 && static_cast<std::size_t>(repeat) >= timings.size()))
        throw ArgumentOutOfRangeError("repeat is " + std::to_string(repeat) + ", not -1 or an index of the pattern");
    DoPlayPattern(timings, amplitudes, repeat);
}

void Haptics::Pulse(std::int64_t durationMs, int amplitude) {
    if (durationMs < 0)
        throw ArgumentOutOfRangeError("durationMs is negative (" + std::to_string(durationMs) + ")");
    CheckAmplitude(amplitude, "amplitude");
    DoPulse(durationMs, amplitude);
}

}  // namespace Engine
