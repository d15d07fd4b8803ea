/*
 * Maps haptic requests to the rumble motors of one SDL game controller. The constructor picks the
 * controller, the play methods all end in Rumble, and without a controller they do nothing.
 */
#include "engine/desktop/window/ControllerHaptics.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>

namespace Engine {

// Controllers are looked up once, here, so one plugged in later isn't noticed. SDL's game
// controller subsystem must already be running, as it is after DesktopWindow::Open.
ControllerHaptics::ControllerHaptics() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
            m_Controller = c;
            Log::Info(std::string("haptics: rumble on ") + (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "a controller"));
            break;
        }
    }
}

ControllerHaptics::~ControllerHaptics() {
    if (m_Controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(m_Controller));
}

bool ControllerHaptics::IsSupported() const { return m_Controller != nullptr; }

void ControllerHaptics::Rumble(std::int64_t ms, int amplitude) {
    if (!m_Controller || ms <= 0 || amplitude <= 0) return;
    // MaxAmplitude maps to 0xFFFF, SDL's full strength; multiplying first keeps the integer
    // division from rounding to 0.
    auto strength = static_cast<Uint16>(std::min(amplitude, MaxAmplitude) * 0xFFFF / MaxAmplitude);
    SDL_GameControllerRumble(static_cast<SDL_GameController*>(m_Controller), strength, strength,
                             static_cast<Uint32>(std::min<std::int64_t>(ms, 5000)));
}

void ControllerHaptics::DoPlay(HapticType) { Rumble(20, 120); }

// Timings {100, 50, 100} with amplitudes {80, 0, 200} become 250 ms at 200: pauses count towards
// the length. Amplitudes must be at least as long as timings.
void ControllerHaptics::DoPlayPattern(std::span<const std::int64_t> timings, std::span<const int> amplitudes, int) {
    std::int64_t total = 0;
    int strongest = 0;
    for (std::size_t i = 0; i < timings.size(); ++i) {
        total += timings[i];
        strongest = std::max(strongest, amplitudes[i]);
    }
    Rumble(total, strongest);
}

void ControllerHaptics::DoPulse(std::int64_t durationMs, int amplitude) { Rumble(durationMs, amplitude); }

void ControllerHaptics::DoCancel() {
    // Zero strength stops a running rumble.
    if (m_Controller) SDL_GameControllerRumble(static_cast<SDL_GameController*>(m_Controller), 0, 0, 0);
}

}  // namespace Engine
