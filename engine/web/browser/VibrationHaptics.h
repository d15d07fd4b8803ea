#pragma once

#include "engine/services/Haptics.h"

#include <cstdint>
#include <vector>

namespace Engine {

/// Haptics in the browser: the vibration call where the browser has one (phones), nothing
/// where it does not (desktops), through engine/web/VibrationPattern.
class VibrationHaptics : public Haptics {
public:
    bool IsSupported() const override;

protected:
    void DoPlay(HapticType type) override;
    void DoPlayPattern(std::span<const std::int64_t> timings, std::span<const int> amplitudes, int repeat) override;
    void DoPulse(std::int64_t durationMs, int amplitude) override;
    void DoCancel() override;

private:
    static void Vibrate(const std::vector<std::uint32_t>& pattern);
};

}  // namespace Engine
