/*
 * Starts delayed and replaceable routines on a given behaviour. ReStartRoutine files a record by
 * kind in one static map, then starts the routine inside Recorded, which removes the record when
 * the routine ends. The map is shared by every owner, so restarting a kind on one behaviour stops
 * the routine another one runs under it.
 */
#include "framework/routine/BehaviourExtend.h"

#include "engine/core/Ref.h"

#include <cstdint>
#include <map>

namespace Vesk {
namespace {

struct RunningRoutine {
    Engine::Ref<Engine::Behaviour> Owner;
    Engine::RoutineId Id;
    // Tells successive records of one kind apart: if a wrapper with serial 1 ends once serial 2 is
    // filed, it leaves the newer record alone.
    std::uint64_t Serial = 0;
};

std::map<std::string, RunningRoutine, std::less<>>& Records() {
    static std::map<std::string, RunningRoutine, std::less<>> records;
    return records;
}

std::uint64_t s_Serial = 0;

Engine::Routine Delayed(float delay, std::function<void()> action, bool timeScale) {
    if (delay > 0) {
        if (timeScale)
            co_await Engine::WaitForSeconds{delay};
        else
            co_await Engine::WaitForSecondsRealtime{delay};
    }
    if (action) action();
}

// Takes `kind` by value because a coroutine outlives the call: a reference could dangle by the
// time the wait is over.
Engine::Routine Recorded(std::string kind, std::uint64_t serial, Engine::Routine routine) {
    co_await std::move(routine);
    auto& records = Records();
    if (auto it = records.find(kind); it != records.end() && it->second.Serial == serial) records.erase(it);
}

}  // namespace

Engine::RoutineId BehaviourExtend::DelayAction(Engine::Behaviour& com, float delay, std::function<void()> action,
                                               bool timeScale) {
    return com.StartRoutine(Delayed(delay, std::move(action), timeScale));
}

Engine::RoutineId BehaviourExtend::ReStartRoutine(Engine::Behaviour& com, const std::string& kind,
                                                  Engine::Routine routine) {
    auto& records = Records();
    if (auto it = records.find(kind); it != records.end()) {
        // A stopped routine never reaches the erase in Recorded, so the record is removed here,
        // also when the owner is gone.
        if (Engine::Behaviour* owner = it->second.Owner.Get()) owner->StopRoutine(it->second.Id);
        records.erase(it);
    }
    const std::uint64_t serial = ++s_Serial;
    // Filed with an empty id before the start, since a routine may finish inside StartRoutine and
    // must find its record to erase. Until the id is filled in below, Running gives an empty one.
    records[kind] = {Engine::Ref<Engine::Behaviour>(&com), {}, serial};
    const Engine::RoutineId id = com.StartRoutine(Recorded(kind, serial, std::move(routine)));
    // A routine that ended within the call has taken its record away already.
    if (auto it = records.find(kind); it != records.end() && it->second.Serial == serial) it->second.Id = id;
    return id;
}

Engine::RoutineId BehaviourExtend::Running(const std::string& kind) {
    auto& records = Records();
    auto it = records.find(kind);
    return it == records.end() ? Engine::RoutineId{} : it->second.Id;
}

}  // namespace Vesk
