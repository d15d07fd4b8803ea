// Removal during a dispatch and listener lifetimes, for every event type of the framework
// and the engine. Run under the asan preset: a callback called after its target was freed
// is a heap use-after-free there.
#include "engine/core/CoreTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "framework/event/ConcurrentEvent.h"
#include "framework/event/EventBehaviour.h"
#include "framework/event/EventBinder.h"
#include "framework/event/EventDispatcher.h"
#include "framework/event/EventManager.h"
#include "framework/event/EventRegister.h"
#include "framework/event/HandlerMark.h"
#include "framework/event/ListenEventType.h"
#include "framework/event/ReactiveValue.h"
#include "framework/event/Signal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace DispatchSafetyTests {

using namespace Vesk::Event;

enum class Ev { Hit };

// Its counter lives on the heap in the first test, so a late call to Hit writes to freed memory
// and is reported under asan.
struct Target {
    int hits = 0;
    void Hit() { ++hits; }
};

/// One event type seen the same way: subscribe a callback (returning a remover), raise.
struct Kind {
    const char* name;
    // Subscribes first and then second, and fills the two output functions: one unsubscribes
    // second, the other raises the event. The order matters, as first must run before the callback
    // it removes.
    std::function<void(std::function<void()> first, std::function<void()> second, std::function<void()>& removeSecond,
                       std::function<void()>& raise)>
        wire;
};

TEST(DispatchSafety, ACallbackRemovedDuringADispatchIsNotCalledInIt) {
    Engine::Event<void()> engineEvent;
    ConcurrentEvent<void()> concurrent;
    // Two signals, because listeners added by AddListener and those added through the handler slot
    // are separate paths, each with its own removal.
    Signal<> listSignal, slotSignal;
    EventDispatcher dispatcher;
    ReactiveValue<int> value;
    const Kind kinds[] = {
        {"Engine::Event",
         [&](auto first, auto second, auto& remove, auto& raise) {
             // The delegate is made once and copied into the remover, since removal must match the
             // one that was added and this local is gone when wire returns.
             Engine::Delegate<void()> b(second);
             engineEvent += Engine::Delegate<void()>(first);
             engineEvent += b;
             remove = [&, b] { engineEvent -= b; };
             raise = [&] { engineEvent(); };
         }},
        {"ConcurrentEvent",
         [&](auto first, auto second, auto& remove, auto& raise) {
             Engine::Delegate<void()> b(second);
             concurrent += Engine::Delegate<void()>(first);
             concurrent += b;
             remove = [&, b] { concurrent -= b; };
             raise = [&] { concurrent.Invoke(); };
         }},
        {"Signal list",
         [&](auto first, auto second, auto& remove, auto& raise) {
             Engine::Delegate<void()> b(second);
             listSignal.AddListener(Engine::Delegate<void()>(first));
             listSignal.AddListener(b);
             remove = [&, b] { listSignal.RemoveListener(b); };
             raise = [&] { listSignal.Dispatch(); };
         }},
        {"Signal handler slot",
         [&](auto first, auto second, auto& remove, auto& raise) {
             Engine::Delegate<void()> b(second);
             slotSignal.handler += Engine::Delegate<void()>(first);
             slotSignal.handler += b;
             remove = [&, b] { slotSignal.handler -= b; };
             raise = [&] { slotSignal.Dispatch(); };
         }},
        {"EventDispatcher",
         [&](auto first, auto second, auto& remove, auto& raise) {
             Engine::Delegate<void()> b(second);
             // The higher priority runs first, so 2 against 1 puts the remover ahead of its
             // victim.
             dispatcher.AddListener(Ev::Hit, Engine::Delegate<void()>(first), 2);
             dispatcher.AddListener(Ev::Hit, b, 1);
             // A new method object is built around the same delegate, so the dispatcher has to
             // match by content and not by pointer.
             remove = [&, b] { dispatcher.RemoveListenner(Ev::Hit, Listener{}, std::make_shared<Vesk::Event::Detail::DelegateMethod<void>>(std::string(), true, b)); };
             raise = [&] { dispatcher.Dispatch(Ev::Hit); };
         }},
        {"ReactiveValue",
         [&](auto first, auto second, auto& remove, auto& raise) {
             // Listeners of a value receive the new value, so both callbacks are wrapped to drop
             // it. Each raise adds one, which makes it a real change.
             Engine::Delegate<void(const int&)> b([second](const int&) { second(); });
             value.Add(Engine::Delegate<void(const int&)>([first](const int&) { first(); }));
             value.Add(b);
             remove = [&, b] { value.Remove(b); };
             raise = [&] { value.SetValue(value.Value() + 1); };
         }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        auto target = std::make_unique<Target>();
        Target* raw = target.get();
        std::function<void()> removeSecond, raise;
        int firstCalls = 0;
        // The first callback captures removeSecond by reference, because wire fills it in only
        // after the callback has been passed along.
        k.wire(
            [&] {
                ++firstCalls;
                removeSecond();
                target.reset();  // the remover frees what the removed callback uses
            },
            [raw] { raw->Hit(); }, removeSecond, raise);
        raise();
        EXPECT_EQ(firstCalls, 1);
        EXPECT_EQ(target, nullptr);
        // The second raise removes a callback that is already gone and resets an empty pointer;
        // both must do nothing.
        raise();
        EXPECT_EQ(firstCalls, 2) << "the remover itself stays";
    }
}

/// A binding's value and binder: destroying the binder during the value's announcement.
TEST(DispatchSafety, ABinderDestroyedWhileItsValueAnnouncesIsNotTouched) {
    Engine::RegisterCoreTypes();
    Engine::Runtime rt;
    ReactiveValue<int> value;
    Engine::SceneObject* host = Engine::SceneObject::Create("Host");
    // Subscribed before the binder, so it destroys the host while the binder's own callback is
    // still due in the same announcement. Clearing host keeps a further call from destroying it
    // twice.
    value.Add(Engine::Delegate<void(const int&)>([&](const int&) {
        if (host) Engine::SceneObject::DestroyNow(host);
        host = nullptr;
    }));
    EventBinder::Bind<int>(host->AddComponent<Engine::Behaviour>(), value, [](const int&) {});
    value.SetValue(1);
    EXPECT_EQ(host, nullptr);
    // Only the lambda above is left; a count of 2 would mean that the destroyed binder is still
    // subscribed.
    EXPECT_EQ(value.OnChange.Count(), 1u) << "the binder's binding unsubscribed";
}

TEST(DispatchSafety, AnEventDestroyedByItsHandlerFinishesItsRaise) {
    auto event = std::make_unique<Engine::Event<void()>>();
    int later = 0;
    *event += Engine::Delegate<void()>([&] { event.reset(); });
    *event += Engine::Delegate<void()>([&] { ++later; });
    (*event)();
    EXPECT_EQ(later, 1) << "a quitting owner still lets every subscriber run";

    // Destroyed in a raise nested in another: both raises finish over the handlers they had.
    auto nested = std::make_unique<Engine::Event<void(int)>>();
    // The outer raise with 0 starts an inner one with 1, whose first handler destroys the event.
    // The inner raise still reaches the counter, giving 1, and then the outer one does, giving 2.
    int after = 0;
    *nested += Engine::Delegate<void(int)>([&](int depth) {
        if (depth == 0) (*nested)(1);
        else nested.reset();
    });
    *nested += Engine::Delegate<void(int)>([&](int) { ++after; });
    (*nested)(0);
    EXPECT_EQ(after, 2);

    auto signal = std::make_unique<Signal<>>();
    // A signal differs from an event here: once its first listener has destroyed it, the second is
    // not called, so later keeps the 1 it got from the event above.
    signal->AddListener([&] { signal.reset(); });
    signal->AddListener([&] { ++later; });
    signal->Dispatch();
    EXPECT_EQ(later, 1) << "a destroyed signal ends its dispatch";
}

// A listener whose handler's class is not its first base: `this` must be the Handlers part.
struct Noise {
    virtual ~Noise() = default;
    // Gives the first base some size, so that Handlers lies at an offset inside Mixed. A handler
    // run with an unadjusted pointer would write into these known values.
    long pad[4] = {1, 2, 3, 4};
};
struct Handlers {
    virtual ~Handlers() = default;
    int hits = 0;
    void OnHit(int v) { hits += v; }
};
struct Mixed : Noise, Handlers {};

struct MixedBehaviour : Noise, EventBehaviour {
    int heard = 0;
    void OnHit(int v) { heard += v; }
    // Ties OnHit to Ev::Hit in the type description, so a component of this type listens without
    // any AddListener call in the test.
    static void Describe(Engine::TypeBuilder<MixedBehaviour>& b) {
        b.Base<Engine::Behaviour>();
        EventMethods(b).Add("OnHit", &MixedBehaviour::OnHit, {"v"}, {ListenEventType::Make(Ev::Hit)});
    }
};

TEST(DispatchSafety, HandlersOfASecondBaseRunOnTheirOwnObject) {
    Mixed m;
    EventDispatcher d;
    d.AddListener(Ev::Hit, &m, &Handlers::OnHit);
    d.Dispatch(Ev::Hit, {3});
    EXPECT_EQ(m.hits, 3);
    EXPECT_EQ(m.pad[0], 1) << "nothing else was written";
    // Added as a Mixed pointer and removed as a Handlers pointer. The two addresses differ, so the
    // dispatcher must recognise the object behind them and not compare the raw values.
    d.RemoveListener(static_cast<Handlers*>(&m));
    EXPECT_TRUE(d.Registrations(Ev::Hit).empty()) << "the same object through another base";

    Engine::RegisterCoreTypes();
    Engine::RegisterType<Engine::Behaviour>("Behaviour");
    Engine::RegisterType<MixedBehaviour>("MixedBehaviour");
    Engine::Runtime rt;
    MixedBehaviour& mb = Engine::SceneObject::Create("MB")->AddComponent<MixedBehaviour>();
    // This goes through the shared manager, and the handler is found through the description
    // registered above.
    EventManager::Instance().Dispatch(Ev::Hit, {4});
    EXPECT_EQ(mb.heard, 4);
    EXPECT_EQ(mb.pad[3], 4);
    Engine::SceneObject::DestroyNow(&mb.Owner());
}

TEST(DispatchSafety, ScopedAndWeakConnectionsEndWithTheirListener) {
    Signal<int> s;
    EventDispatcher d;
    int sum = 0;
    {
        // The connection ends with the block, so the 1 is added to sum but the 10 sent afterwards
        // is not.
        ScopedConnection c = s.Connect([&](int v) { sum += v; });
        EXPECT_TRUE(c.Connected());
        s.Dispatch(1);
    }
    s.Dispatch(10);
    EXPECT_EQ(sum, 1) << "disconnected with its scope";

    Target plain;
    {
        ScopedConnection c = d.Connect(Ev::Hit, &plain, &Target::Hit);
        d.Dispatch(Ev::Hit);
    }
    d.Dispatch(Ev::Hit);
    EXPECT_EQ(plain.hits, 1);

    struct Owned {
        int got = 0;
        void On(int v) { got += v; }
        void Hit() { ++got; }
    };
    auto owned = std::make_shared<Owned>();
    // Neither registration keeps the owner alive. On adds 2 and Hit adds 1, which gives the 3
    // expected below.
    s.AddListener(std::weak_ptr<Owned>(owned), &Owned::On);
    d.AddListener(Ev::Hit, std::weak_ptr<Owned>(owned), &Owned::Hit);
    s.Dispatch(2);
    d.Dispatch(Ev::Hit);
    EXPECT_EQ(owned->got, 3);
    owned.reset();
    // The dispatch itself clears out the dead listeners, which is why the counts are checked only
    // after one has run.
    s.Dispatch(5);  // a freed owner is skipped and dropped
    d.Dispatch(Ev::Hit);
    EXPECT_EQ(s.ListenerCount(), 0u);
    EXPECT_TRUE(d.Registrations(Ev::Hit).empty());

    // Declared outside the block so that it outlives its signal; it must then report that it is
    // disconnected instead of reaching into the destroyed one.
    Connection outlived;
    {
        Signal<> gone;
        outlived = gone.Connect([] {});
    }
    EXPECT_FALSE(outlived.Connected());
    outlived.Disconnect();  // its signal is gone: nothing to do
}

TEST(DispatchSafety, ABoundCallableHasItsObjectAsListener) {
    EventDispatcher d;
    Target t;
    d.AddListener(Ev::Hit, Engine::Delegate<void()>(&t, &Target::Hit));
    // The filter returns true for the listeners to leave out, so matching t keeps Hit from
    // running.
    d.Dispatch(Ev::Hit, {}, [&](const Listener& l) { return l == Listener::Of(&t); }, {}, nullptr);
    EXPECT_EQ(t.hits, 0) << "the filter sees the bound object";
    d.Dispatch(Ev::Hit);
    EXPECT_EQ(t.hits, 1);
    // Removing by object works although the listener was added as a delegate, because the
    // dispatcher took the listener from the delegate's target.
    d.RemoveListener(&t);
    EXPECT_TRUE(d.Registrations(Ev::Hit).empty());
}

TEST(DispatchSafety, SignalBaseTakesBoxedListenersAndInvokesOne) {
    Signal<int, std::string> s;
    SignalBase& base = s;
    std::vector<std::string> calls;
    // A boxed listener gets its arguments as std::any and unpacks them itself. any_cast needs the
    // exact type, so the calls below pass std::string and not a bare literal.
    SignalBase::BoxedCallback boxed([&](const std::vector<std::any>& a) {
        calls.push_back("boxed " + std::to_string(std::any_cast<int>(a[0])) + std::any_cast<std::string>(a[1]));
    });
    s.AddListener([&](int a, std::string b) { calls.push_back("typed " + std::to_string(a) + b); });
    base.AddListener(boxed);
    base.Dispatch({1, std::string("x")});
    // Invoke runs only the callback it is handed: "boxed 2y" is recorded without a matching "typed
    // 2y".
    base.Invoke(std::any(boxed), {2, std::string("y")});
    // A callback of the signal's own typed form is accepted as well, although it was never added
    // as a listener.
    base.Invoke(std::any(Signal<int, std::string>::Callback([&](int a, std::string b) {
                    calls.push_back("one " + std::to_string(a) + b);
                })),
                {3, std::string("z")});
    // A value that is no callback and a list with too few arguments are told apart by their
    // exceptions, and neither leaves an entry in calls.
    EXPECT_THROW(base.Invoke(std::any(42), {4, std::string("w")}), Engine::InvalidCastError);
    EXPECT_THROW(base.Invoke(std::any(boxed), {4}), Engine::ArgumentError);
    base.RemoveListener(boxed);
    s.Dispatch(5, "v");
    EXPECT_EQ(calls, (std::vector<std::string>{"typed 1x", "boxed 1x", "boxed 2y", "one 3z", "typed 5v"}));
}

}  // namespace DispatchSafetyTests
