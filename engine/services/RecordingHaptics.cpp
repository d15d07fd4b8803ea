/*
 * Stores each haptics call as a record instead of vibrating, and renders the records as text on
 * request. Every override fills in a Call and passes it to Record, the one place that counts calls
 * and limits how many are kept. Arguments to play, pattern and pulse were already checked by the
 * base class.
 */
#include "engine/services/RecordingHaptics.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace Engine {

std::string RecordingHaptics::Call::Describe() const {
    switch (Kind) {
        case CallKind::Initialize: return "initialize";
        case CallKind::Release: return "release";
        case CallKind::Play: return fmt::format("play {}", ToString(Type));
        case CallKind::Pattern:
            return fmt::format("pattern [{}]@[{}] repeat {}", fmt::join(Timings, ","), fmt::join(Amplitudes, ","), Repeat);
        case CallKind::Pulse:
            // A Call can be built by hand with empty lists, so missing values read as 0.
            return fmt::format("pulse {}ms@{}", Timings.empty() ? 0 : Timings[0], Amplitudes.empty() ? 0 : Amplitudes[0]);
        case CallKind::Cancel: return "cancel";
    }
    return "?";
}

std::vector<std::string> RecordingHaptics::Describe() const {
    std::vector<std::string> out;
    out.reserve(m_Calls.size());
    for (const Call& c : m_Calls) out.push_back(c.Describe());
    return out;
}

// Resets the total too, so counting starts again from zero.
void RecordingHaptics::Clear() {
    m_Calls.clear();
    m_Total = 0;
}

void RecordingHaptics::DoPlay(HapticType type) {
    Call c;
    c.Kind = CallKind::Play;
    c.Type = type;
    Record(std::move(c));
}

void RecordingHaptics::DoPlayPattern(std::span<const std::int64_t> timings, std::span<const int> amplitudes,
                                     int repeat) {
    Call c;
    c.Kind = CallKind::Pattern;
    // Copied because a span does not own its data, and the record outlives the call.
    c.Timings.assign(timings.begin(), timings.end());
    c.Amplitudes.assign(amplitudes.begin(), amplitudes.end());
    c.Repeat = repeat;
    Record(std::move(c));
}

void RecordingHaptics::DoPulse(std::int64_t durationMs, int amplitude) {
    Call c;
    c.Kind = CallKind::Pulse;
    // A pulse reuses the pattern lists with one entry each, which Describe reads back at index 0.
    c.Timings = {durationMs};
    c.Amplitudes = {amplitude};
    Record(std::move(c));
}

void RecordingHaptics::Initialize() { Record(CallKind::Initialize); }
void RecordingHaptics::Release() { Record(CallKind::Release); }
void RecordingHaptics::DoCancel() { Record(CallKind::Cancel); }

void RecordingHaptics::Record(CallKind kind) {
    Call c;
    c.Kind = kind;
    Record(std::move(c));
}

void RecordingHaptics::Record(Call call) {
    ++m_Total;
    // The constructor raises a capacity of 0 to 1, so there is a first element to erase here. With
    // capacity 2, a third call drops the first: two are kept and the total is 3.
    if (m_Calls.size() >= m_Capacity) m_Calls.erase(m_Calls.begin());
    m_Calls.push_back(std::move(call));
}

}  // namespace Engine
