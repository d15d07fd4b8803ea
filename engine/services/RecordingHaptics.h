#pragma once

#include "engine/services/Haptics.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

/// Haptics for headless runs and tests: remembers every call in order instead of vibrating.
/// Keeps the latest `capacity` calls so a long headless run does not grow without end.
class RecordingHaptics final : public Haptics {
public:
    enum class CallKind { Initialize, Release, Play, Pattern, Pulse, Cancel };
    struct Call {
        CallKind Kind = CallKind::Play;
        HapticType Type = HapticType::Selection;  ///< Play
        std::vector<std::int64_t> Timings;         ///< Pattern; Pulse holds its duration here
        std::vector<int> Amplitudes;               ///< Pattern; Pulse holds its amplitude here
        int Repeat = -1;                           ///< Pattern
        /// Readable form, e.g. "pulse 22ms@128", "pattern [50,100]@[0,200] repeat -1".
        std::string Describe() const;
    };

    explicit RecordingHaptics(std::size_t capacity = 4096) : m_Capacity(capacity > 0 ? capacity : 1) {}

    void Initialize() override;
    void Release() override;

    const std::vector<Call>& Calls() const { return m_Calls; }
    /// Calls made in all, including those no longer kept.
    std::size_t TotalCalls() const { return m_Total; }
    std::vector<std::string> Describe() const;
    void Clear();

protected:
    void DoPlay(HapticType type) override;
    void DoPlayPattern(std::span<const std::int64_t> timings, std::span<const int> amplitudes, int repeat) override;
    void DoPulse(std::int64_t durationMs, int amplitude) override;
    void DoCancel() override;

private:
    void Record(Call call);
    void Record(CallKind kind);

    std::size_t m_Capacity;
    std::size_t m_Total = 0;
    std::vector<Call> m_Calls;
};

}  // namespace Engine
