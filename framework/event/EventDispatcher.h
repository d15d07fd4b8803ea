#pragma once

#include "engine/core/Delegate.h"
#include "framework/event/EventKey.h"
#include "framework/event/HandlerInvoker.h"
#include "framework/event/Listener.h"

#include <any>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Vesk::Event {

/// Per key, a priority-ordered list of (listener, handler) registrations, called highest
/// priority first until a handler reports the event as consumed. Main thread only.
class EventDispatcher {
public:
    /// One registration.
    struct EventData {
        EventKey event_type;
        Listener listener;
        int priority = 0;
        std::shared_ptr<const MethodInfo> methodInfo;
        bool removed = false;  // set when it leaves the list, so running walks skip it

        bool SameAs(const EventData& o) const;
    };
    using Filter = std::function<bool(const Listener&)>;
    using ResultPredicate = std::function<bool(const std::any&)>;

    /// The listener's handler of that name (ArgumentError when it has none, or several).
    template <typename T>
    void AddListener(EventKey type, T* listener, const std::string& methodName, int priority = 0) {
        AddListener(type, Listener::Of(listener), GetMethodInfo(Listener::Of(listener), methodName), priority);
    }
    /// A method bound to its object; the object is the listener.
    template <typename T, typename C, typename R, typename... A>
        requires std::is_base_of_v<C, T>
    void AddListener(EventKey type, T* listener, R (C::*method)(A...), int priority = 0, std::string name = {}) {
        AddListener(type, Listener::Of(listener), BoundMethod<C, R, A...>(method, std::move(name)), priority);
    }
    /// A free function or lambda: a handler without a listener.
    template <typename R, typename... A>
    void AddListener(EventKey type, Engine::Delegate<R(A...)> del, int priority = 0, std::string name = {});
    void AddListener(EventKey type, const Listener& listener, std::shared_ptr<const MethodInfo> method, int priority);

    void RemoveEvent(EventKey type);
    template <typename T>
    void RemoveListener(T* listener) { RemoveListener(Listener::Of(listener)); }
    void RemoveListener(const Listener& listener);
    template <typename T>
    void RemoveListenner(EventKey type, T* listener, const std::string& methodName) {
        RemoveListenner(type, Listener::Of(listener), GetMethodInfo(Listener::Of(listener), methodName));
    }
    template <typename T, typename C, typename R, typename... A>
    void RemoveListenner(EventKey type, T* listener, R (C::*method)(A...)) {
        RemoveListenner(type, Listener::Of(listener), BoundMethod<C, R, A...>(method, {}));
    }
    void RemoveListenner(EventKey type, const Listener& listener, const std::shared_ptr<const MethodInfo>& method);

    /// `sender`, `filter`, `result` and `args` may each be empty / null. A filter that answers
    /// true skips the listener; a result that answers true (or a handler returning true) ends
    /// the dispatch. Registrations added meanwhile wait for the next dispatch; registrations
    /// removed meanwhile are not called.
    void Dispatch(EventKey type, const std::any& sender, const Filter& filter, const ResultPredicate& result,
                  const std::vector<std::any>* args);
    void Dispatch(EventKey type) { Dispatch(type, {}, {}, {}, nullptr); }
    void Dispatch(EventKey type, const std::vector<std::any>& args) { Dispatch(type, {}, {}, {}, &args); }

    /// Registrations of a key, in call order (highest priority first); for inspection.
    std::vector<EventData> Registrations(EventKey type);
    /// The handler of `listener`'s class named `methodName`, searched from the class to its bases.
    static std::shared_ptr<const MethodInfo> GetMethodInfo(const Listener& listener, const std::string& methodName);

private:
    struct EventList {
        std::vector<std::unique_ptr<EventData>> list;  // ascending priority once sorted
        bool needSort = false;
        int dispatching = 0;
        std::vector<std::unique_ptr<EventData>> retired;  // removed while a walk may still see them
    };

    template <typename C, typename R, typename... A>
    static std::shared_ptr<const MethodInfo> BoundMethod(R (C::*method)(A...), std::string name);
    static void Sort(EventList& list);
    static void RemoveEntry(EventList& list, EventData* entry);
    static std::string ListenerText(const Listener& listener);

    std::unordered_map<EventKey, std::shared_ptr<EventList>> m_Events;
};

namespace Detail {
/// Equal to another of the same callable, so a bound method can be removed by naming it again.
template <typename R, typename... A>
class DelegateMethod : public MethodInfo {
public:
    DelegateMethod(std::string name, bool isStatic, Engine::Delegate<R(A...)> del)
        : MethodInfo(std::move(name), isStatic, Detail::Parameters<A...>(std::vector<std::string>{}),
                     [del](void*, const HandlerCall& call) { return CallAdapted<R, A...>(del, call, "callable"); }),
          m_Delegate(std::move(del)) {}
    bool SameAs(const MethodInfo& other) const override {
        auto* o = dynamic_cast<const DelegateMethod*>(&other);
        return o && o->m_Delegate == m_Delegate;
    }

private:
    Engine::Delegate<R(A...)> m_Delegate;
};

/// Compares by member pointer; calls through the listener given at dispatch.
template <typename C, typename R, typename... A>
class MemberMethod : public MethodInfo {
public:
    MemberMethod(std::string name, R (C::*method)(A...))
        : MethodInfo(std::move(name), false, Detail::Parameters<A...>(std::vector<std::string>{}),
                     [method](void* target, const HandlerCall& call) {
                         C* self = static_cast<C*>(target);
                         return CallAdapted<R, A...>(
                             [&](auto&&... a) -> R { return (self->*method)(std::forward<decltype(a)>(a)...); },
                             call, "method");
                     }),
          m_Method(method) {}
    bool SameAs(const MethodInfo& other) const override {
        auto* o = dynamic_cast<const MemberMethod*>(&other);
        return o && o->m_Method == m_Method;
    }

private:
    R (C::*m_Method)(A...);
};
}  // namespace Detail

template <typename C, typename R, typename... A>
std::shared_ptr<const MethodInfo> EventDispatcher::BoundMethod(R (C::*method)(A...), std::string name) {
    return std::make_shared<Detail::MemberMethod<C, R, A...>>(std::move(name), method);
}

template <typename R, typename... A>
void EventDispatcher::AddListener(EventKey type, Engine::Delegate<R(A...)> del, int priority, std::string name) {
    if (!del) throw Engine::ArgumentNullError("EventDispatcher.AddListener: the callable is empty");
    AddListener(type, Listener{}, std::make_shared<Detail::DelegateMethod<R, A...>>(std::move(name), true, std::move(del)),
                priority);
}

}  // namespace Vesk::Event
