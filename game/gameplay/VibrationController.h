#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace Pinefold::Tumblepot::Vibration {

/// Ready-made vibration patterns (start of a game, an item, a win) on the haptics service.
/// Times are milliseconds.
class VibrationController : public Engine::Behaviour {
public:
    static VibrationController* instance() { return s_Instance.Get(); }
    bool vibrate() const { return m_Vibrate; }
    void setVibrate(bool on) { m_Vibrate = on; }

    void VibrationWhenStart();
    /// One pulse of eatItemTime + `time` ms (truncated toward zero).
    void VibrationWhenEatItem(float time);
    /// The win pattern once, unless a cancel was asked for: then it ends the repetition.
    void VibrationWhenWin();
    /// The win pattern back to back until mCancelVibration is set.
    void StartDoVibrationWhenWin();

    std::vector<int64_t> startVibrationTime;
    std::vector<int> startVibrationAmplitude;
    int64_t eatItemTime = 0;
    int eatItemAmplitude = 0;
    std::vector<int64_t> winVibrationTime;
    std::vector<int> winVibrationAmplitude;
    bool mCancelVibration = false;

    static void Describe(Engine::TypeBuilder<VibrationController>& b);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    /// A pattern the service refuses (lengths or values out of range) is logged, not played.
    static void PlayPattern(const std::vector<int64_t>& times, const std::vector<int>& amplitudes, const char* what);

    inline static Engine::Ref<VibrationController> s_Instance;
    bool m_Vibrate = true;
    Engine::InvokeId m_WinRepeat;
};

}  // namespace Pinefold::Tumblepot::Vibration
