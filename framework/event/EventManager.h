/*
 * Routes each event to a dispatcher chosen by the static type of its key, then forwards the call
 * with the value wrapped in an EventKey. Dispatching to a family without listeners still creates
 * its dispatcher.
 */
#pragma once

#include "framework/event/EventDispatcher.h"
#include "framework/util/Singleton.h"

#include <map>
#include <memory>
#include <typeindex>

namespace Vesk::Event {

/// One dispatcher per event family (the key's type). Threads: main thread only.
class EventManager : public Util::Singleton<EventManager> {
public:
    /// The family's dispatcher, made on first request.
    EventDispatcher& GetDispatcher(std::type_index family);
    template <typename T>
    EventDispatcher& GetDispatcher() { return GetDispatcher(typeid(T)); }

    // T comes from the key argument, so an int 3 and an enumerator equal to 3 reach different
    // dispatchers.
    template <typename T, typename L>
    void AddListener(T type, L* obj, const std::string& listener, int priority = 0) {
        GetDispatcher<T>().AddListener(EventKey(type), obj, listener, priority);
    }
    template <typename T>
    void Dispatch(T type, const std::vector<std::any>& args) {
        GetDispatcher<T>().Dispatch(EventKey(type), args);
    }
    template <typename T>
    void Dispatch(T type) { GetDispatcher<T>().Dispatch(EventKey(type)); }

    template <typename F>
    void ForEachDispatcher(F&& fn) {
        // A family first requested inside fn is visited only if it sorts after the current one.
        for (auto& [family, d] : m_Dispatchers) fn(*d);
    }

private:
    std::map<std::type_index, std::unique_ptr<EventDispatcher>> m_Dispatchers;
};

}  // namespace Vesk::Event
