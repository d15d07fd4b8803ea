#pragma once

#include "engine/services/Haptics.h"

namespace Engine {

/// Haptics on the desktop: rumble on the first connected game controller, nothing without one.
/// Patterns play their longest strong segment as one rumble: a controller cannot follow a
/// millisecond pattern the way a phone motor does.
class ControllerHaptics : public Haptics {
public:
    ControllerHaptics();
    ~ControllerHaptics() override;
    ControllerHaptics(const ControllerHaptics&) = delete;
    ControllerHaptics& operator=(const ControllerHaptics&) = delete;

    bool IsSupported() const override;

protected:
    void DoPlay(HapticType type) override;
    void DoPlayPattern(std::span<const std::int64_t> timings, std::span<const int> amplitudes, int repeat) override;
    void DoPulse(std::int64_t durationMs, int amplitude) override;
    void DoCancel() override;

private:
    void Rumble(std::int64_t ms, int amplitude);
    void* m_Controller = nullptr;
};

}  // namespace Engine
