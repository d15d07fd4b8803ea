#pragma once

#include "engine/core/Routine.h"

#include <unordered_map>

/// Shared wait objects for timed routines, one per duration, so routines do not build a
/// new one at every wait.
class Yielders {
public:
    /// The cached game-time wait for exactly `seconds` (compared exactly). NaN and negative
    /// durations are logged and get a shared wait of 0 that is not cached.
    static const Engine::WaitForSeconds& WaitForSeconds(float seconds);
    /// A routine that waits physics steps until the physics clock has advanced by `seconds`;
    /// ends at once for 0 or less.
    static Engine::Routine WaitForFixedSeconds(float seconds);
    /// A new real-time wait on every call; not cached.
    static Engine::WaitForSecondsRealtime WaitForSecondsRealtime(float seconds) { return {seconds}; }

    static Engine::WaitForEndOfFrame EndOfFrame;
    static Engine::WaitForPhysicsStep NextPhysicsStep;

    static std::size_t CachedCount() { return TimeInterval().size(); }

private:
    static std::unordered_map<float, Engine::WaitForSeconds>& TimeInterval();
    /// Kept for symmetry with the game-time cache; nothing fills it.
    static std::unordered_map<float, Engine::WaitForSecondsRealtime>& TimeIntervalRealtime();
};
