/*
 * Turns the listening marks on a class's methods into dispatcher registrations. The first
 * registration of a class walks its type information, one pass per mark type, and records each
 * handler with its marks in a static map keyed by the listener's type; later ones replay that
 * record. Both paths end in AddListener, which takes the keys, the priority and, if none was
 * passed, the dispatcher from the mark. Removal does not use the record: it asks dispatchers to
 * drop the listener.
 */
#include "framework/event/EventRegister.h"

#include "engine/core/Log.h"
#include "framework/event/EventManager.h"
#include "framework/event/HandlerMark.h"
#include "framework/event/ListenAllEvent.h"
#include "framework/event/ListenEventType.h"
#include "framework/util/TypeExtend.h"

#include <unordered_map>

namespace Vesk::Event {
namespace {

struct Recorded {
    std::shared_ptr<const MethodInfo> handler;
    // Shared ownership keeps the marks alive for replays, which hand them on as raw pointers.
    std::vector<std::shared_ptr<const Engine::Mark>> marks;
};

std::unordered_map<std::type_index, std::vector<Recorded>>& Cache() {
    static std::unordered_map<std::type_index, std::vector<Recorded>> cache;
    return cache;
}

std::shared_ptr<const MethodInfo> HandlerOf(const Engine::MemberInfo& m, const std::string& className) {
    for (const auto& mark : m.Marks)
        if (auto* h = dynamic_cast<const HandlerMark*>(mark.get())) return h->Method;
    Engine::Log::Warning("EventRegister: " + className + "." + m.Name +
                         " carries a listening mark but was not declared through EventMethods; it is skipped");
    return nullptr;
}

template <typename M>
void Collect(const Engine::TypeInfo& type, std::vector<Recorded>& record, const Listener& listener,
             EventDispatcher* dispatcher) {
    for (const auto& [member, marks] : Util::TypeExtend::GetMethodsIsDefined<M>(type)) {
        std::shared_ptr<const MethodInfo> handler = HandlerOf(*member, type.Name);
        if (!handler) continue;
        // A handler with both kinds of mark turns up in both passes; matching by descriptor
        // pointer gives it one record holding the marks of both.
        auto at = std::find_if(record.begin(), record.end(), [&](const Recorded& r) { return r.handler == handler; });
        if (at == record.end()) {
            record.push_back({handler, {}});
            // push_back may reallocate and invalidate the iterator, so it is taken again.
            at = record.end() - 1;
        }
        for (const auto& mark : member->Marks)
            if (dynamic_cast<const M*>(mark.get())) {
                EventRegister::AddListener(listener, handler, mark.get(), dispatcher);
                at->marks.push_back(mark);
            }
    }
}

}  // namespace

void EventRegister::Register(const Listener& listener, EventDispatcher* dispatcher) {
    if (!listener.Target) throw Engine::ArgumentNullError("EventRegister.Register: no listener");
    auto& cache = Cache();
    if (auto it = cache.find(listener.Type); it != cache.end()) {
        for (const Recorded& r : it->second)
            for (const auto& mark : r.marks) AddListener(listener, r.handler, mark.get(), dispatcher);
        return;
    }
    // Creates the entry before the search, so a class without marked handlers is remembered too,
    // as an empty record. The reference stays valid if other classes are inserted, since
    // unordered_map never moves its elements.
    std::vector<Recorded>& record = cache[listener.Type];
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(listener.Type);
    if (!type) return;
    Collect<ListenEventType>(*type, record, listener, dispatcher);
    Collect<ListenAllEvent>(*type, record, listener, dispatcher);
}

void EventRegister::DeRegister(const Listener& listener, EventDispatcher* dispatcher) {
    if (dispatcher) {
        dispatcher->RemoveListener(listener);
        return;
    }
    // The marks may have spread this listener over the dispatchers of several families.
    EventManager::Instance().ForEachDispatcher([&](EventDispatcher& d) { d.RemoveListener(listener); });
}

void EventRegister::AddListener(const Listener& listener, const std::shared_ptr<const MethodInfo>& func,
                                const Engine::Mark* attribute, EventDispatcher* dispatcher) {
    if (!attribute || !func) return;
    if (auto* one = dynamic_cast<const ListenEventType*>(attribute)) {
        EventDispatcher& d = dispatcher ? *dispatcher : EventManager::Instance().GetDispatcher(one->eventType.Family);
        d.AddListener(one->eventType, listener, func, one->priority);
    } else if (auto* all = dynamic_cast<const ListenAllEvent*>(attribute); all && all->isEnum) {
        EventDispatcher& d = dispatcher ? *dispatcher : EventManager::Instance().GetDispatcher(all->eventType);
        // One registration per value: Make sorts and removes duplicates, so {3, 1, 3} registers 1,
        // then 3.
        for (std::int64_t v : all->values) d.AddListener(EventKey(all->eventType, v), listener, func, all->priority);
    }
}

bool EventRegister::IsCached(std::type_index listenerClass) { return Cache().count(listenerClass) != 0; }

}  // namespace Vesk::Event
