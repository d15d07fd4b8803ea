#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace Vesk {

/// The application-wide runner of delayed callbacks, each filed under an owner and an id, so
/// one or all of an owner's pending callbacks can be cancelled. Owners are held weakly: the
/// callback of an owner destroyed meanwhile never runs.
class SingleRoutine : public Engine::Behaviour {
public:
    struct ActionData {
        Engine::ObjectHandle Owner;
        std::string Id;
        float Time = 0;
        std::function<void()> Action;
        bool TimeScaled = true;
        Engine::RoutineId Routine;
    };

    /// The runner: a hidden object kept across scene loads, made when there is none.
    static SingleRoutine& Ins();

    /// Runs `action` after `time` seconds (scaled or real), or at the next frame for 0 or less.
    /// No owner means the runner; no id means the next number ("0", "1", ...). Returns the id.
    /// ArgumentError, before anything starts, for an id the owner has pending.
    std::string DealyAction(const Engine::Object* obj, std::string id, float time, std::function<void()> action,
                            bool timeScaled = true);
    /// Stops the owner's pending callback `id`, if any (no owner: the runner's).
    void CancleAction(const Engine::Object* obj, const std::string& id);
    /// Stops all of the owner's pending callbacks; nothing for no owner or the runner itself.
    void CancleAllAction(const Engine::Object* obj);

    /// Pending callbacks of `obj` (no owner: the runner's).
    std::size_t PendingCount(const Engine::Object* obj) const;

private:
    struct HandleLess {
        bool operator()(Engine::ObjectHandle a, Engine::ObjectHandle b) const {
            return a.Index != b.Index ? a.Index < b.Index : a.Generation < b.Generation;
        }
    };
    using Entries = std::map<std::string, ActionData, std::less<>>;

    Engine::Routine Wait(Engine::ObjectHandle owner, std::string id, float time, bool timeScaled);
    Engine::ObjectHandle OwnerOf(const Engine::Object* obj) const;

    std::map<Engine::ObjectHandle, Entries, HandleLess> m_Datas;
    std::int32_t m_IdCounter = 0;
};

}  // namespace Vesk
