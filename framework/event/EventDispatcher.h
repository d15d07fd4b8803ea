#pragma once

#include "engine/core/Delegate.h"
#include "framework/event/Connection.h"
#include "framework/event/EventKey.h"
#include "framework/event/HandlerInvoker.h"
#include "framework/event/Listener.h"

#include <any>
#include <functional>
#include <initializer_list>
#include <span>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Vesk::Event {

/// Per key, a priority-ordered list of (listener, handler) registrations, called highest
/// priority first until a handler reports the event as consumed.
///
/// During a dispatch, handlers may add and remove registrations: a registration removed is
/// not called afterwards in that dispatch (its entry stays allocated until the walk ends),
/// one added is first called at the next dispatch. Listeners that are Engine::Objects or weak
/// owners are dropped once gone; others are removed by their owner (see Connect).
///
/// Threads: main thread only, every member.
class EventDispatcher {
public:
    /// One registration.
    struct EventData {
        EventKey event_type;
        Listener listener;
        int priority = 0;
        std::shared_ptr<const MethodInfo> methodInfo;
        bool removed = false;  // set when it leaves the list, so running walks skip it
        std::uint64_t id = 0;  // for connections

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
        AddListener(type, Listener::Of(listener), BoundMethod<T, C, R, A...>(method, std::move(name)), priority);
    }
    /// A method of an object owned by a std::shared_ptr, held weakly: once the owner is gone
    /// the registration is dropped at dispatch, and each call keeps the owner alive.
    template <typename T, typename C, typename R, typename... A>
        requires std::is_base_of_v<C, T>
    void AddListener(EventKey type, const std::weak_ptr<T>& owner, R (C::*method)(A...), int priority = 0,
                     std::string name = {}) {
        std::shared_ptr<T> alive = owner.lock();
        if (!alive) throw Engine::ArgumentNullError("EventDispatcher.AddListener: the owner is gone");
        AddListener(type, Listener::Of(alive), BoundMethod<T, C, R, A...>(method, std::move(name)), priority);
    }
    /// As the member form, with a handle that removes exactly this registration.
    template <typename T, typename C, typename R, typename... A>
        requires std::is_base_of_v<C, T>
    Connection Connect(EventKey type, T* listener, R (C::*method)(A...), int priority = 0, std::string name = {}) {
        return Connect(type, Listener::Of(listener), BoundMethod<T, C, R, A...>(method, std::move(name)), priority);
    }
    Connection Connect(EventKey type, const Listener& listener, std::shared_ptr<const MethodInfo> method, int priority);
    /// A callable. One bound to an object (Delegate(obj, &C::M)) has that object as its
    /// listener, so RemoveListener(obj) and filters see it; its lifetime is the caller's to
    /// keep (prefer the member or weak forms, which check it). A free function or lambda is
    /// a handler without a listener.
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
        RemoveListenner(type, Listener::Of(listener), BoundMethod<T, C, R, A...>(method, {}));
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
    /// `Dispatch(key, {a, b})`: the arguments stay where the caller built them; an argument
    /// array is made only for a handler that takes one.
    void Dispatch(EventKey type, std::initializer_list<std::any> args) {
        Walk(type, {}, {}, {}, std::span<const std::any>(args.begin(), args.size()), nullptr, true);
    }

    /// Registrations of a key, in call order (highest priority first); for inspection.
    std::vector<EventData> Registrations(EventKey type);

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();
    /// The handler of `listener`'s class named `methodName`, searched from the class to its bases.
    static std::shared_ptr<const MethodInfo> GetMethodInfo(const Listener& listener, const std::string& methodName);

private:
    struct EventList {
        std::vector<std::unique_ptr<EventData>> list;  // ascending priority once sorted
        bool needSort = false;
        int dispatching = 0;
        std::vector<std::unique_ptr<EventData>> retired;  // removed while a walk may still see them
        bool orphaned = false;                            // its key was removed during a walk
    };

    template <typename T, typename C, typename R, typename... A>
    static std::shared_ptr<const MethodInfo> BoundMethod(R (C::*method)(A...), std::string name);
    void Walk(EventKey type, const std::any& sender, const Filter& filter, const ResultPredicate& result,
              std::span<const std::any> args, const std::vector<std::any>* argArray, bool hasArgs);
    static void Sort(EventList& list);
    static void RemoveEntry(EventList& list, EventData* entry);
    static std::string ListenerText(const Listener& listener);

    struct Linked : ConnectionSource {
        EventDispatcher* dispatcher;
        explicit Linked(EventDispatcher* d) : dispatcher(d) {}
        void Disconnect(std::uint64_t id) override;
        bool IsConnected(std::uint64_t id) const override;
    };
    EventData* Find(std::uint64_t id, EventList** in) const;

    std::unordered_map<EventKey, std::shared_ptr<EventList>> m_Events;
    std::vector<std::shared_ptr<EventList>> m_RetiredLists;  // removed keys' lists a walk still uses
    std::uint64_t m_LastId = 0;
    std::shared_ptr<Linked> m_Link;
};

namespace Detail {
/// Equal to another of the same callable, so a bound method can be removed by naming it again.
template <typename R, typename... A>
class DelegateMethod : public MethodInfo {
public:
    DelegateMethod(std::string name, bool isStatic, Engine::Delegate<R(A...)> del)
        : MethodInfo(std::move(name), isStatic, Detail::Parameters<A...>(std::vector<std::string>{}),
                     [del](const HandlerTarget&, const HandlerCall& call) { return CallAdapted<R, A...>(del, call, "callable"); }),
          m_Delegate(std::move(del)) {}
    bool SameAs(const MethodInfo& other) const override {
        auto* o = dynamic_cast<const DelegateMethod*>(&other);
        return o && o->m_Delegate == m_Delegate;
    }

private:
    Engine::Delegate<R(A...)> m_Delegate;
};

/// Compares by member pointer, whatever class registered the listener.
template <typename C, typename R, typename... A>
class MemberMethod : public MethodInfo {
public:
    MemberMethod(std::string name, R (C::*method)(A...), Invoker invoke)
        : MethodInfo(std::move(name), false, Detail::Parameters<A...>(std::vector<std::string>{}), std::move(invoke)),
          m_Method(method) {}
    bool SameAs(const MethodInfo& other) const override {
        auto* o = dynamic_cast<const MemberMethod*>(&other);
        return o && o->m_Method == m_Method;
    }

private:
    R (C::*m_Method)(A...);
};
}  // namespace Detail

template <typename T, typename C, typename R, typename... A>
std::shared_ptr<const MethodInfo> EventDispatcher::BoundMethod(R (C::*method)(A...), std::string name) {
    return std::make_shared<Detail::MemberMethod<C, R, A...>>(
        std::move(name), method, [method](const HandlerTarget& target, const HandlerCall& call) {
            // The listener was registered as a T: from there the compiler finds C, wherever
            // C sits among T's bases.
            C* self = Detail::TargetAs<T>(target);
            return Detail::CallAdapted<R, A...>(
                [&](auto&&... a) -> R { return (self->*method)(std::forward<decltype(a)>(a)...); }, call, "method");
        });
}

template <typename R, typename... A>
void EventDispatcher::AddListener(EventKey type, Engine::Delegate<R(A...)> del, int priority, std::string name) {
    if (!del) throw Engine::ArgumentNullError("EventDispatcher.AddListener: the callable is empty");
    const void* target = del.Target();
    AddListener(type, target ? Listener::At(target) : Listener{},
                std::make_shared<Detail::DelegateMethod<R, A...>>(std::move(name), target == nullptr, std::move(del)),
                priority);
}

}  // namespace Vesk::Event
