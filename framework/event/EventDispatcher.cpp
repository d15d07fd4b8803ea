/*
 * Keeps one list of registrations per key and calls them by descending priority. Connect appends
 * an entry and only flags the list as unsorted; the next Walk sorts it, snapshots raw entry
 * pointers and calls them from the back. Removal marks an entry and, while a walk runs over its
 * list, parks it instead of freeing it. The list's dispatching count ties these together: nothing
 * parked is released until it returns to zero.
 */
#include "framework/event/EventDispatcher.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/event/HandlerMark.h"

#include <algorithm>

namespace Vesk::Event {

// Priority counts, so one handler added at 0 and again at 5 makes two registrations. The id is
// left out, since a new entry has none yet when it is compared.
bool EventDispatcher::EventData::SameAs(const EventData& o) const {
    return event_type == o.event_type && listener == o.listener && priority == o.priority &&
           methodInfo->SameAs(*o.methodInfo);
}

EventDispatcher::~EventDispatcher() {
    // Connections hold the link weakly, but one may have it locked at this moment; the null
    // pointer tells it that the dispatcher is gone.
    if (m_Link) m_Link->dispatcher = nullptr;
}

void EventDispatcher::AddListener(EventKey type, const Listener& listener, std::shared_ptr<const MethodInfo> method,
                                  int priority) {
    Connect(type, listener, std::move(method), priority);
}

Connection EventDispatcher::Connect(EventKey type, const Listener& listener, std::shared_ptr<const MethodInfo> method,
                                    int priority) {
    if (!method) throw Engine::ArgumentNullError("EventDispatcher.AddListener: no handler");
    std::shared_ptr<EventList>& slot = m_Events[type];
    if (!slot) slot = std::make_shared<EventList>();
    auto entry = std::make_unique<EventData>(EventData{type, listener, priority, std::move(method)});
    if (!m_Link) m_Link = std::make_shared<Linked>(this);
    // A duplicate adds nothing: the caller gets a handle to the existing entry, so disconnecting
    // it removes the registration that the earlier caller made.
    for (const auto& e : slot->list)
        if (e->SameAs(*entry)) return Connection(m_Link, e->id);
    // Ids start at 1 and are not reused, so an old handle cannot match a newer registration.
    entry->id = ++m_LastId;
    const std::uint64_t id = entry->id;
    slot->list.push_back(std::move(entry));
    slot->needSort = true;
    return Connection(m_Link, id);
}

// Searches the lists of all keys, so the cost grows with the total number of registrations. Lists
// whose key was removed are not searched, and their connections read as disconnected.
EventDispatcher::EventData* EventDispatcher::Find(std::uint64_t id, EventList** in) const {
    for (const auto& [key, list] : m_Events)
        for (const auto& e : list->list)
            if (e->id == id) {
                *in = list.get();
                return e.get();
            }
    return nullptr;
}

void EventDispatcher::Linked::Disconnect(std::uint64_t id) {
    if (!dispatcher) return;
    EventList* list = nullptr;
    if (EventData* e = dispatcher->Find(id, &list)) RemoveEntry(*list, e);
}

bool EventDispatcher::Linked::IsConnected(std::uint64_t id) const {
    EventList* list = nullptr;
    return dispatcher && dispatcher->Find(id, &list);
}

void EventDispatcher::Sort(EventList& list) {
    if (!list.needSort) return;
    list.needSort = false;
    // Stable: equal priorities keep registration order, so the later one is called first.
    std::stable_sort(list.list.begin(), list.list.end(),
                     [](const auto& a, const auto& b) { return a->priority < b->priority; });
}

// Outside a walk the erase frees the entry, so callers must not use the pointer afterwards. During
// a walk ownership moves to retired first, because snapshots still point at the entry, and the
// flag makes them skip it.
void EventDispatcher::RemoveEntry(EventList& list, EventData* entry) {
    auto it = std::find_if(list.list.begin(), list.list.end(), [&](const auto& e) { return e.get() == entry; });
    if (it == list.list.end()) return;
    entry->removed = true;
    if (list.dispatching > 0) list.retired.push_back(std::move(*it));
    list.list.erase(it);
}

void EventDispatcher::RemoveEvent(EventKey type) {
    auto it = m_Events.find(type);
    if (it == m_Events.end()) return;
    for (auto& e : it->second->list) e->removed = true;
    if (it->second->dispatching > 0) {
        for (auto& e : it->second->list) it->second->retired.push_back(std::move(e));
        // A walk still runs over this list: it is freed when the last walk ends.
        it->second->orphaned = true;
        m_RetiredLists.push_back(it->second);
    }
    it->second->list.clear();
    // Adding a listener to this key later starts a fresh list, which a walk still running does not
    // see.
    m_Events.erase(it);
}

void EventDispatcher::RemoveListener(const Listener& listener) {
    // Handlers without a listener have a null target too; going on could match all of them.
    if (!listener.Target) return;
    for (auto& [key, list] : m_Events) {
        // Collected first, because RemoveEntry erases from the vector and would invalidate the
        // iterators of this loop.
        std::vector<EventData*> doomed;
        for (auto it = list->list.rbegin(); it != list->list.rend(); ++it)
            if ((*it)->listener == listener) doomed.push_back(it->get());
        for (EventData* e : doomed) RemoveEntry(*list, e);
    }
}

// Ignores priority, so the same handler registered at 0 and at 5 is removed twice over, in one
// call.
void EventDispatcher::RemoveListenner(EventKey type, const Listener& listener,
                                      const std::shared_ptr<const MethodInfo>& method) {
    auto it = m_Events.find(type);
    if (it == m_Events.end() || !method) return;
    std::vector<EventData*> doomed;
    for (auto e = it->second->list.rbegin(); e != it->second->list.rend(); ++e)
        if ((*e)->listener == listener && (*e)->methodInfo->SameAs(*method)) doomed.push_back(e->get());
    for (EventData* e : doomed) RemoveEntry(*it->second, e);
}

void EventDispatcher::Dispatch(EventKey type, const std::any& sender, const Filter& filter,
                               const ResultPredicate& result, const std::vector<std::any>* args) {
    Walk(type, sender, filter, result, args ? std::span<const std::any>(*args) : std::span<const std::any>(), args,
         args != nullptr);
}

void EventDispatcher::Walk(EventKey type, const std::any& sender, const Filter& filter, const ResultPredicate& result,
                           std::span<const std::any> args, const std::vector<std::any>* argArray, bool hasArgs) {
    auto found = m_Events.find(type);
    if (found == m_Events.end()) return;
    // Held so that a handler removing the key does not free the list under this walk.
    // Not a shared_ptr copy (two atomic operations per dispatch): a handler that removes the
    // key hands the list to m_RetiredLists while a walk runs over it.
    EventList* list = found->second.get();
    // Sorting here is harmless to an outer walk over the same list, which follows its own
    // snapshot.
    Sort(*list);
    // A snapshot: handlers may add or remove registrations while the walk runs. Removed
    // entries stay allocated (retired) until the last walk over this list ends.
    const std::size_t count = list->list.size();
    // Up to 16 entries fit on the stack; a 17th makes the snapshot allocate.
    EventData* small[16];
    std::unique_ptr<EventData*[]> large;
    EventData** snapshot = count <= std::size(small) ? small : (large = std::make_unique<EventData*[]>(count)).get();
    for (std::size_t i = 0; i < count; ++i) snapshot[i] = list->list[i].get();
    struct Walking {
        EventDispatcher& dispatcher;
        EventList& list;
        Walking(EventDispatcher& d, EventList& l) : dispatcher(d), list(l) { ++list.dispatching; }
        // Runs on an early return or a throwing handler as well. With a nested dispatch the count
        // goes 1, 2, 1, 0, and only the outermost walk releases anything. Erasing the orphaned
        // list may free it, so this must stay the last step.
        ~Walking() {
            if (--list.dispatching != 0) return;
            list.retired.clear();
            if (list.orphaned)
                std::erase_if(dispatcher.m_RetiredLists, [this](const auto& l) { return l.get() == &list; });
        }
    } walking(*this, *list);

    std::vector<std::any> adapted;
    std::vector<std::any> madeArray;  // for handlers that take the array, when none was given
    for (std::size_t i = count; i-- > 0;) {
        EventData* e = snapshot[i];
        if (e->removed) continue;
        const MethodInfo& method = *e->methodInfo;
        if (!method.IsStatic()) {
            if (e->listener.IsGone()) {
                RemoveEntry(*list, e);
                continue;
            }
            if (filter && filter(e->listener)) continue;
        }
        HandlerCall call{&sender, argArray, {}};
        const MethodInfo::Shape shape = method.GetShape();
        if (shape == MethodInfo::Shape::Parameters) {
            const auto& params = method.Parameters();
            // Equal counts pass the arguments through untouched, even when the first parameter is
            // @Sender.
            if (hasArgs && args.size() == params.size()) {
                call.Values = args;
            } else {
                // Fits the arguments to the parameters: for (@Sender, a, b) and {1, 2} the values
                // are sender, 1, 2. Missing ones stay empty and surplus ones are dropped, so (a,
                // b) given {1, 2, 3} receives 1, 2.
                adapted.assign(params.size(), std::any{});
                std::size_t at = 0;
                if (params[0].Name == "@Sender") adapted[at++] = sender;
                for (std::size_t k = 0; k < args.size() && at < adapted.size(); ++k) adapted[at++] = args[k];
                call.Values = adapted;
            }
        } else if (hasArgs && !argArray && shape != MethodInfo::Shape::NoParameters) {
            // Filled at the first handler that needs it and shared by the later ones in this walk.
            if (madeArray.empty() && !args.empty()) madeArray.assign(args.begin(), args.end());
            call.Args = &madeArray;
        }
        std::shared_ptr<const void> owner;  // a weak listener lives through its call
        // The filter ran after the earlier check and may have released the owner, so the lock is
        // tested again.
        if (e->listener.Weak && !(owner = e->listener.Owner.lock())) {
            RemoveEntry(*list, e);
            continue;
        }
        std::any returned = method.Invoke(HandlerTarget{e->listener.Target, e->listener.Object}, call);
        if (!returned.has_value()) continue;
        const bool* flag = std::any_cast<bool>(&returned);
        // Only a returned value of exact type bool stops the walk by itself; an int 1 does so only
        // if the predicate accepts it. An empty result never reaches the predicate.
        if ((result && result(returned)) || (flag && *flag)) {
            Engine::Log::Info("事件被中断！！ obj = " + ListenerText(e->listener) + "   method =" + method.Name());
            return;
        }
    }
}

std::vector<EventDispatcher::EventData> EventDispatcher::Registrations(EventKey type) {
    std::vector<EventData> out;
    auto it = m_Events.find(type);
    if (it == m_Events.end()) return out;
    Sort(*it->second);
    // Copies in reverse, matching the order of Walk; later removals do not show in the copies.
    for (auto e = it->second->list.rbegin(); e != it->second->list.rend(); ++e) out.push_back(**e);
    return out;
}

std::shared_ptr<const MethodInfo> EventDispatcher::GetMethodInfo(const Listener& listener,
                                                                 const std::string& methodName) {
    if (!listener.Target) throw Engine::ArgumentNullError("EventDispatcher: no listener for handler " + methodName);
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(listener.Type);
    if (!type)
        throw Engine::ArgumentError("EventDispatcher: the listener's class is not registered, so it has no handler " +
                                    methodName);
    // The nearest class with a marked match wins, so a derived handler hides one of the same name
    // in a base. Ambiguity is judged within one class only, and two handler marks on one method
    // also count as two.
    for (const Engine::TypeInfo* t = type; t; t = t->Base) {
        std::shared_ptr<const MethodInfo> match;
        int count = 0;
        for (const Engine::MemberInfo& m : t->Methods) {
            if (m.Name != methodName) continue;
            for (const auto& mark : m.Marks)
                if (auto* h = dynamic_cast<const HandlerMark*>(mark.get())) {
                    match = h->Method;
                    ++count;
                }
        }
        if (count > 1)
            throw Engine::ArgumentError("EventDispatcher: " + t->Name + " has several handlers named " + methodName);
        if (match) return match;
    }
    throw Engine::ArgumentError("EventDispatcher: " + type->Name + " has no handler named " + methodName);
}

std::string EventDispatcher::ListenerText(const Listener& listener) {
    if (!listener.Target) return {};
    std::string type = Util::ShortTypeName(listener.Type);
    // Looks the object up by handle instead of using Target, since the handler just called may
    // have destroyed it. If no Component comes back, the type name alone is used.
    if (listener.IsObject)
        if (auto* c = dynamic_cast<Engine::Component*>(Engine::Object::Resolve(listener.Handle)))
            return c->Name() + " (" + type + ")";
    return type;
}

}  // namespace Vesk::Event
