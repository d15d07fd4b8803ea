/*
 * Delivers messages synchronously to the listeners registered under a name. Each name maps to a
 * shared list with a version number, which registering, removing and Reset all raise. Dispatcher
 * remembers the version at the start and compares it after each listener, so a change to the list
 * being walked ends the broadcast with an error.
 */
#include "game/core/MsgDispather.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "game/core/SingletonMgr.h"

#include <algorithm>

MsgDispather::MsgDispather() { SingletonMgr::Instance().StoreSingleton(*this); }

void MsgDispather::RegistMsg(std::string_view msgName, Listener action) {
    if (!action) {
        // An empty listener would fail only later, in the middle of someone's broadcast.
        Engine::Log::Error("=== MsgDispather.RegistMsg: empty listener for " + std::string(msgName) + " ignored. ===");
        return;
    }
    auto it = m_MsgDic.find(msgName);
    // The map is searched with the string_view directly; an owning string is built only for a new
    // name.
    if (it == m_MsgDic.end()) it = m_MsgDic.emplace(std::string(msgName), std::make_shared<ListenerList>()).first;
    it->second->Items.push_back(std::move(action));
    ++it->second->Version;
}

void MsgDispather::UnRegistMsg(std::string_view msgName, const Listener& action) {
    auto it = m_MsgDic.find(msgName);
    if (it == m_MsgDic.end()) return;
    std::vector<Listener>& items = it->second->Items;
    auto found = std::find(items.begin(), items.end(), action);
    if (found == items.end()) return;
    items.erase(found);
    ++it->second->Version;
}

void MsgDispather::Dispatcher(std::string_view msgName, const std::any& param) {
    auto it = m_MsgDic.find(msgName);
    if (it == m_MsgDic.end()) return;
    // Holding a share keeps the list valid if a listener calls Reset, which drops the map's own
    // share.
    const std::shared_ptr<ListenerList> list = it->second;
    const std::uint64_t version = list->Version;
    for (std::size_t i = 0; i < list->Items.size(); ++i) {
        // A copy: the listener may not outlive its own call if it changes the list.
        const Listener listener = list->Items[i];
        listener(param);
        // Checked after the call, so the listener that made the change finishes and the ones
        // behind it are not called. Changes under other names do not matter here.
        if (list->Version != version)
            throw Engine::InvalidOperationError("MsgDispather.Dispatcher: listeners of " + std::string(msgName) +
                                                " changed during its broadcast.");
    }
}

void MsgDispather::Init() {}

void MsgDispather::Reset() {
    for (auto& [name, list] : m_MsgDic) {
        list->Items.clear();
        // Emptying the map alone would go unnoticed by a running broadcast, which holds its own
        // share of the list; the raised version stops it.
        ++list->Version;
    }
    m_MsgDic.clear();
}

bool MsgDispather::HasList(std::string_view msgName) const { return m_MsgDic.find(msgName) != m_MsgDic.end(); }

std::size_t MsgDispather::ListenerCount(std::string_view msgName) const {
    auto it = m_MsgDic.find(msgName);
    return it == m_MsgDic.end() ? 0 : it->second->Items.size();
}
