/*
 * Plays the configured vibrations through the haptics service and keeps the win pattern repeating.
 * The service is initialised and released together with this component. StartDoVibrationWhenWin
 * plays the win pattern and schedules VibrationWhenWin at the pattern's own length. Each scheduled
 * call either plays again or, when mCancelVibration is set, ends the repetition.
 */
#include "game/gameplay/VibrationController.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/services/Haptics.h"

#include <numeric>

namespace Pinefold::Tumblepot::Vibration {

void VibrationController::Describe(Engine::TypeBuilder<VibrationController>& b) {
    b.Base<Engine::Behaviour>()
        .Field("startVibrationTime", &VibrationController::startVibrationTime)
        .Field("startVibrationAmplitude", &VibrationController::startVibrationAmplitude)
        .Field("eatItemTime", &VibrationController::eatItemTime)
        .Field("eatItemAmplitude", &VibrationController::eatItemAmplitude)
        .Field("winVibrationTime", &VibrationController::winVibrationTime)
        .Field("winVibrationAmplitude", &VibrationController::winVibrationAmplitude);
}

void VibrationController::OnCreate() {
    s_Instance = this;
    Engine::Haptics::Current().Initialize();
}

void VibrationController::OnDestroy() {
    Engine::Haptics::Current().Release();
    if (s_Instance.Get() == this || !s_Instance) s_Instance.Reset();
}

void VibrationController::PlayPattern(const std::vector<int64_t>& times, const std::vector<int>& amplitudes,
                                      const char* what) {
    // A refused pattern must not take the caller down, so the error ends here as a log entry
    // naming the pattern.
    try {
        Engine::Haptics::Current().PlayPattern(times, amplitudes, -1);
    } catch (const Engine::Error& e) {
        Engine::Log::Error(std::string("=== Vibration pattern '") + what + "' refused: " + e.what() + " ===");
    }
}

void VibrationController::VibrationWhenStart() { PlayPattern(startVibrationTime, startVibrationAmplitude, "start"); }

void VibrationController::VibrationWhenEatItem(float time) {
    // The fraction is dropped before the sum: 30 plus 12.9 gives 42 ms.
    const int64_t duration = eatItemTime + static_cast<int64_t>(time);
    try {
        Engine::Haptics::Current().Pulse(duration, eatItemAmplitude);
    } catch (const Engine::Error& e) {
        Engine::Log::Error(std::string("=== Vibration pulse refused: ") + e.what() + " ===");
    }
}

void VibrationController::VibrationWhenWin() {
    if (!mCancelVibration) {
        PlayPattern(winVibrationTime, winVibrationAmplitude, "win");
        return;
    }
    // The cancel request is used up here, so a later win can vibrate again. A running pattern is
    // not cut off; the request takes effect at the next scheduled call.
    mCancelVibration = false;
    CancelInvoke(m_WinRepeat);
    m_WinRepeat = {};
}

void VibrationController::StartDoVibrationWhenWin() {
    // The sum of the steps in milliseconds becomes the period in seconds: 100 + 50 + 150 gives
    // 0.3.
    const int64_t total = std::accumulate(winVibrationTime.begin(), winVibrationTime.end(), int64_t{0});
    const float period = static_cast<float>(total) / 1000.0f;
    // Drops a repetition left from an earlier start; otherwise two would run side by side and only
    // the newer id would be known.
    CancelInvoke(m_WinRepeat);
    VibrationWhenWin();
    // A pattern of no length would repeat every frame for nothing.
    if (period > 0.0f) m_WinRepeat = InvokeRepeating([this] { VibrationWhenWin(); }, period, period);
}

}  // namespace Pinefold::Tumblepot::Vibration
