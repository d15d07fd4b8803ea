#pragma once

#include "engine/core/Delegate.h"
#include "game/core/Singleton.h"

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// The game's synchronous broadcast channel: listeners by message name, one payload each.
/// Main thread only. Registers itself with SingletonMgr.
class MsgDispather : public Singleton<MsgDispather> {
public:
    /// A listener; one made again from the same object and method compares equal.
    using Listener = Engine::Delegate<void(const std::any&)>;

    MsgDispather();

    /// Appends `action` under `msgName`; a listener registered twice is called twice.
    void RegistMsg(std::string_view msgName, Listener action);
    /// Removes the first listener equal to `action`; silent when there is none.
    /// The name keeps its list even when it becomes empty.
    void UnRegistMsg(std::string_view msgName, const Listener& action);
    /// Calls every listener of `msgName` in registration order with `param` (empty = none).
    /// Silent for a name without a list. A listener's error ends the broadcast and reaches
    /// the caller; so does Engine::InvalidOperationError when a listener changed this
    /// name's registrations during the broadcast.
    void Dispatcher(std::string_view msgName, const std::any& param);

    void Init() override;
    /// Drops every listener of every name.
    void Reset() override;

    /// Whether `msgName` has a list, even an empty one.
    bool HasList(std::string_view msgName) const;
    /// The number of listeners under `msgName`.
    std::size_t ListenerCount(std::string_view msgName) const;

private:
    struct ListenerList {
        std::vector<Listener> Items;
        /// Bumped by every change, so a broadcast can tell that its list moved under it.
        std::uint64_t Version = 0;
    };

    // Shared so that a broadcast keeps its list alive through a Reset.
    std::map<std::string, std::shared_ptr<ListenerList>, std::less<>> m_MsgDic;
};
