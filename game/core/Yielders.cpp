#include "game/core/Yielders.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <string>

Engine::WaitForEndOfFrame Yielders::EndOfFrame;
Engine::WaitForPhysicsStep Yielders::NextPhysicsStep;

std::unordered_map<float, Engine::WaitForSeconds>& Yielders::TimeInterval() {
    static std::unordered_map<float, Engine::WaitForSeconds> cache(128);
    return cache;
}

std::unordered_map<float, Engine::WaitForSecondsRealtime>& Yielders::TimeIntervalRealtime() {
    static std::unordered_map<float, Engine::WaitForSecondsRealtime> cache(16);
    return cache;
}

const Engine::WaitForSeconds& Yielders::WaitForSeconds(float seconds) {
    // NaN never equals itself, so each such call would add a key; a negative wait means a
    // broken duration. Both are refused with one shared no-wait that is never cached.
    if (!(seconds >= 0)) {
        static const Engine::WaitForSeconds none{0};
        Engine::Log::Error("Yielders.WaitForSeconds: " + std::to_string(seconds) +
                           " s is not a duration; the routine does not wait");
        return none;
    }
    // Map nodes never move, so the reference stays valid as the cache grows.
    return TimeInterval().try_emplace(seconds, Engine::WaitForSeconds{seconds}).first->second;
}

Engine::Routine Yielders::WaitForFixedSeconds(float seconds) {
    const Engine::Time& time = Engine::Runtime::Get().GetTime();
    const double target = time.PhysicsTimeExact() + seconds;
    while (time.PhysicsTimeExact() < target) co_await NextPhysicsStep;
}
