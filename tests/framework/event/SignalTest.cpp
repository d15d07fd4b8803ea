/*
 * Covers typed signals, observable values and the binder that ties such a value to a scene object.
 * Signals call their callbacks directly, and values announce a new content only if it differs from
 * the current one. The binder instead notes a change and makes its call on the next tick, so its
 * tests alternate assignments with ticks. Callbacks mostly append to local vectors, which are then
 * compared with the expected sequence.
 */
#include "engine/core/CoreTypes.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "framework/event/EventBinder.h"
#include "framework/event/EventProperty.h"
#include "framework/event/ReactiveValue.h"
#include "framework/event/Signal.h"
#include "framework/serialize/BinarySerializer.h"
#include "framework/serialize/SerializeTable.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

using namespace Vesk::Event;

namespace {

TEST(Signals, ListCallbacksFirstThenSubscribersWithEveryArgument) {
    Signal<int, std::string> s;
    std::vector<std::string> calls;
    s.AddListener([&](int a, std::string b) { calls.push_back("list " + std::to_string(a) + b); });
    s.handler += [&](int a, std::string b) { calls.push_back("sub " + std::to_string(a) + b); };
    s.Dispatch(1, "x");
    // The untyped form unpacks the vector into the typed parameters, so count and types must both
    // match. The two calls below that break this throw, and no callback has run for them, as the
    // total of 4 shows.
    s.Dispatch(std::vector<std::any>{2, std::string("y")});
    EXPECT_EQ(calls, (std::vector<std::string>{"list 1x", "sub 1x", "list 2y", "sub 2y"}));
    EXPECT_THROW(s.Dispatch(std::vector<std::any>{1}), Engine::ArgumentError);
    EXPECT_THROW(s.Dispatch(std::vector<std::any>{1, 2}), Engine::InvalidCastError);
    s.Clear();
    s.Dispatch(3, "z");
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_EQ(s.ListenerCount(), 0u);
}

TEST(Signals, DuplicatesAndChangesDuringADispatch) {
    Signal<> s;
    int a = 0, b = 0;
    // The delegates are kept in variables because removal needs the same delegate that was added;
    // a fresh lambda would be a different one.
    Engine::Delegate<void()> countA([&] { ++a; });
    Engine::Delegate<void()> countB([&] { ++b; });
    s.AddListener(countA);
    s.AddListener(countA);
    s.Dispatch();
    EXPECT_EQ(a, 2);
    // Unlike the dispatcher's listeners, duplicates are kept here, and a removal takes out one of
    // them. The next dispatch therefore raises a from 2 to 3.
    s.RemoveListener(countA);
    s.Dispatch();
    EXPECT_EQ(a, 3);

    // A callback that removes a later one and adds one: the removed one is not called in
    // this dispatch, the added one only from the next.
    Signal<> t;
    t.AddListener([&] {
        t.RemoveListener(countA);
        t.AddListener(countB);
    });
    t.AddListener(countA);
    t.Dispatch();
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 0);
    // The first callback runs again and adds countB once more. Only the copy added in the earlier
    // dispatch is called, so b is 1 and not 2.
    t.Dispatch();
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 1);
}

TEST(Signals, SubscribersMayComeFromSeveralThreads) {
    Signal<int> s;
    std::atomic<int> sum = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i) s.handler += [&](int v) { sum += v; };
        });
    // All subscriptions are finished before the dispatch. 4 threads with 250 each give 1000 calls
    // that add 1, so a lost subscription would lower the sum.
    for (auto& t : threads) t.join();
    s.Dispatch(1);
    EXPECT_EQ(sum, 1000);
}

TEST(Properties, OnlyChangesAreAnnounced) {
    struct Case {
        const char* name;
        std::vector<int> sets;
        std::vector<int> announced;
        int old;
    };
    // In "two changes", starting at 5, the first 6 is announced, the second equals the current
    // value and is ignored, and 7 is announced with 6 as the old value. Without any change, the
    // old value remains the default 0.
    const Case cases[] = {
        {"equal value", {5}, {}, 0},
        {"different value", {6}, {6}, 5},
        {"two changes", {6, 6, 7}, {6, 7}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventProperty<int> prop(5);
        ReactiveValue<int> value(5);
        std::vector<int> fromProp, fromValue, second;
        prop.OnValueChange += [&](const int& v) { fromProp.push_back(v); };
        value.Add([&](const int& v) { fromValue.push_back(v); });
        // A second callback on the same value, to show that each one gets the same announcements.
        value.Add([&](const int& v) { second.push_back(v); });
        for (int v : c.sets) {
            prop.SetValue(v);
            value = v;
        }
        EXPECT_EQ(fromProp, c.announced);
        EXPECT_EQ(fromValue, c.announced);
        EXPECT_EQ(second, c.announced);
        EXPECT_EQ(value.OldValue(), c.old);
    }
}

TEST(Properties, UntypedValuesAndEmptyOnes) {
    EventProperty<> any;
    int calls = 0;
    any.OnValueChange += [&](const std::any&) { ++calls; };
    any.SetValue(std::string("a"));
    any.SetValue(std::string("a"));
    any.SetValue(3);  // another type is another value
    EXPECT_EQ(calls, 2);

    EventProperty<std::string> typed;
    // The untyped base accepts a value of another type; the mismatch surfaces only when the typed
    // getter reads it.
    static_cast<EventProperty<>&>(typed).SetValue(4);
    EXPECT_THROW(typed.Value(), Engine::InvalidCastError);

    ReactiveValue<std::optional<std::string>> maybe;
    std::vector<std::optional<std::string>> seen;
    maybe.Add([&](const std::optional<std::string>& v) { seen.push_back(v); });
    maybe = std::optional<std::string>("first");
    EXPECT_EQ(seen.size(), 1u) << "holding nothing, any value is a change";
    EXPECT_FALSE(maybe.OldValue().has_value());
    EXPECT_EQ(ReactiveValue<int>(7).ToString(), "7");
}

// Both fields are reactive wrappers, and the table names them directly, so the serializer has to
// store their contents.
struct Wallet : Vesk::Serialize::SerializableObj {
    ReactiveValue<int> coins;
    ReactiveValue<std::string> owner;
    static void DescribeSerialize(Vesk::Serialize::SerializeTable<Wallet>& t) {
        t.Field(&Wallet::coins, {"coins"}).Field(&Wallet::owner, {"owner"});
    }
};

TEST(Properties, ReactiveValuesAreStoredByTheSerializer) {
    Vesk::Serialize::RegisterSerializable<Wallet>("Wallet");
    Wallet w;
    w.coins = 30;
    w.owner = std::string("ann");
    auto loaded = Vesk::Serialize::BinarySerializer::DeSerializeFromBytes(
        Vesk::Serialize::BinarySerializer::SerializeToBytes(w));
    // The reference points into the loaded object, which must stay alive for the checks. The cast
    // throws if another type came back.
    auto& back = dynamic_cast<Wallet&>(*loaded);
    EXPECT_EQ(back.coins.Value(), 30);
    EXPECT_EQ(back.owner.Value(), "ann");
}

class Binder : public ::testing::Test {
protected:
    void SetUp() override { Engine::RegisterCoreTypes(); }
    Engine::Runtime rt;
};

TEST_F(Binder, OneCallPerFrameWithTheLatestValueAndOnlyWhileActive) {
    ReactiveValue<int> value(0);
    Engine::SceneObject* obj = Engine::SceneObject::Create("Label");
    auto& any = obj->AddComponent<EventBinder>();
    std::vector<int> calls;
    EventBinder::Bind<int>(any, value, [&](const int& v) { calls.push_back(v); });
    // Bind used the component that was already there and did not add a second one.
    EXPECT_EQ(obj->GetComponents<EventBinder>().size(), 1u);
    rt.Tick(0.02f);
    EXPECT_TRUE(calls.empty()) << "binding does not call for the current value";

    value = 1;
    value = 2;
    value = 3;
    // The three assignments fall between two ticks, so they collapse into one call with the last
    // value.
    rt.Tick(0.02f);
    EXPECT_EQ(calls, std::vector<int>{3});

    obj->SetActive(false);
    // Assigned while the object is inactive, so this change is not noted and reactivating does not
    // bring it back.
    value = 4;
    obj->SetActive(true);
    rt.Tick(0.02f);
    EXPECT_EQ(calls, std::vector<int>{3}) << "no catch-up call after reactivation";
    value = 5;
    rt.Tick(0.02f);
    EXPECT_EQ(calls, (std::vector<int>{3, 5}));
    EXPECT_EQ(value.OnChange.Count(), 1u) << "enabling again did not subscribe twice";
    Engine::SceneObject::DestroyNow(obj);  // before the value it watches
    EXPECT_EQ(value.OnChange.Count(), 0u);
}

TEST_F(Binder, ABindingOutlivingItsValueGoesQuiet) {
    Engine::SceneObject* obj = Engine::SceneObject::Create("Label");
    int calls = 0;
    {
        ReactiveValue<int> value(0);
        obj->AddComponent<EventBinder>().Bind<int>(value, [&](const int&) { ++calls; });
        // The change is noted but not yet delivered when the value goes out of scope. The tick
        // below must then make no call, and deactivating and destroying the object must cope with
        // a value that no longer exists.
        value = 1;
    }
    rt.Tick(0.02f);
    obj->SetActive(false);
    Engine::SceneObject::DestroyNow(obj);
    EXPECT_EQ(calls, 0);
}

TEST_F(Binder, DeactivatingOneBindingDuringANotificationLeavesTheOthers) {
    ReactiveValue<int> value(0);
    Engine::SceneObject* first = Engine::SceneObject::Create("First");
    Engine::SceneObject* second = Engine::SceneObject::Create("Second");
    // Added before the bindings, this callback switches the first object off while the value is
    // still notifying its subscribers.
    value.Add([&](const int&) { first->SetActive(false); });
    std::vector<std::string> calls;
    auto& a = first->AddComponent<EventBinder>();
    auto& b = second->AddComponent<EventBinder>();
    a.Bind<int>(value, [&](const int& v) { calls.push_back("first " + std::to_string(v)); });
    b.Bind<int>(value, [&](const int& v) { calls.push_back("second " + std::to_string(v)); });
    value = 1;
    rt.Tick(0.02f);
    // Switching the first object on again must not deliver the change it missed, so "second 1"
    // remains the only call.
    first->SetActive(true);
    rt.Tick(0.02f);
    EXPECT_EQ(calls, std::vector<std::string>{"second 1"});
    Engine::SceneObject::DestroyNow(first);
    Engine::SceneObject::DestroyNow(second);
}

}  // namespace
