/*
 * Checks several ways to keep one instance of a type: a Singleton base class, a SingletonManager
 * registry, a SingletonProperty wrapper for types without that base, and MonoSingleton for
 * components in a scene. What Ins returns and what the registry holds are compared separately,
 * since the two can differ once a second instance exists. Instances can outlive a test, so the
 * tests do not share their singleton types.
 */
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "utility/singleton/MonoSingleton.h"
#include "utility/singleton/Singleton.h"
#include "utility/singleton/SingletonManager.h"
#include "utility/singleton/SingletonProperty.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

namespace SingletonTests {

using namespace Orlo::Singleton;

// The constructor takes a SingletonKey, which is the form Ins needs to create the instance itself.
// Made counts constructions over the whole process.
class Counter : public Singleton<Counter> {
public:
    explicit Counter(SingletonKey) { ++Made; }
    static inline std::atomic<int> Made{0};
    int Value = 0;
};

// Can be built by anyone but has no constructor taking a key, so Ins has no way to create it and
// throws.
class NoKey : public Singleton<NoKey> {
public:
    NoKey() = default;
};

// Built by the test with a value; constructing one is enough to register it.
class Preset : public Singleton<Preset> {
public:
    explicit Preset(int value) : Value(value) {}
    int Value;
};

// Has no singleton base; SingletonProperty<Plain> supplies the instance from outside.
class Plain {
public:
    explicit Plain(SingletonKey) {}
};

// One type for each MonoSingleton test, so that state kept for a type by one test cannot sway
// another.
class AudioHub : public MonoSingleton<AudioHub> {};
class Pair : public MonoSingleton<Pair> {};
class Lonely : public MonoSingleton<Lonely> {};
class Gone : public MonoSingleton<Gone> {};

TEST(Singleton, InsCreatesOnceAndDisposeKeepsTheRegisteredInstance) {
    Counter& first = Counter::Ins();
    first.Value = 4;
    EXPECT_EQ(&Counter::Ins(), &first);
    Counter::Dispose();
    // Dispose drops the class's own hold, but the manager still has the entry, so Ins finds the
    // same object and Made stays 1.
    EXPECT_EQ(&Counter::Ins(), &first);
    EXPECT_EQ(&SingletonManager::GetSingleton<Counter>(), &first);
    EXPECT_EQ(Counter::Made, 1);
}

TEST(Singleton, ATypeWithoutCreationConstructorFailsEveryTime) {
    // Two attempts, because a failed creation must not leave anything behind that changes the
    // second result.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            NoKey::Ins();
            ADD_FAILURE();
        } catch (const Engine::InvalidOperationError& e) {
            // The whole text is compared, with the namespace, so renaming either breaks this
            // check.
            EXPECT_STREQ(e.what(), "Non-Public Constructor() not found! in SingletonTests::NoKey");
        }
    }
}

TEST(Singleton, AnInstanceMadeFirstBecomesTheSingletonAndLeavesOnDestruction) {
    auto made = std::make_unique<Preset>(7);
    EXPECT_EQ(&Preset::Ins(), made.get());
    // The newer instance takes over the registry entry while the first is still alive.
    auto second = std::make_unique<Preset>(8);
    EXPECT_EQ(&SingletonManager::GetSingleton<Preset>(), second.get());
    made.reset();  // not the registered one: the entry of the second stays
    EXPECT_EQ(&SingletonManager::GetSingleton<Preset>(), second.get());
    EXPECT_EQ(Preset::Ins().Value, 8) << "the destroyed instance is forgotten, not dangling";
}

class Shared : public Singleton<Shared> {
public:
    explicit Shared(SingletonKey) { ++Made; }
    static inline std::atomic<int> Made{0};
};

TEST(Singleton, ConcurrentInsCreatesOneInstance) {
    std::vector<Shared*> seen(8);
    std::vector<std::thread> threads;
    // The index is captured by value because the loop goes on changing it. Each thread writes its
    // own slot, and the slots are read after the joins, so no lock is needed.
    for (std::size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&, i] { seen[i] = &Shared::Ins(); });
    for (auto& t : threads) t.join();
    for (Shared* s : seen) EXPECT_EQ(s, seen.front());
    EXPECT_EQ(Shared::Made, 1);
}

// Made only through the manager. The first construction waits a while for a second one to
// begin, which only a caller that did not wait for the first can do.
class Raced : public Singleton<Raced> {
public:
    explicit Raced(SingletonKey) {
        ++Made;
        // The limit on the turns lets the constructor finish in the expected case, where no second
        // construction ever begins.
        for (int i = 0; i < 20000 && Made < 2; ++i) std::this_thread::yield();
    }
    static inline std::atomic<int> Made{0};
};

TEST(SingletonManager, ConcurrentGetSingletonMakesOneInstance) {
    std::vector<Raced*> seen(8);
    // The count must equal the number of threads: they all wait here until the last arrives and
    // then call the manager together. With fewer arrivals the wait would never end.
    std::latch start(static_cast<std::ptrdiff_t>(seen.size()));
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            seen[i] = &SingletonManager::GetSingleton<Raced>();
        });
    }
    for (auto& t : threads) t.join();
    for (Raced* s : seen) EXPECT_EQ(s, seen.front());
    EXPECT_EQ(Raced::Made, 1);
}

TEST(SingletonProperty, DisposeThenInsMakesADistinctInstance) {
    std::shared_ptr<Plain> first = SingletonProperty<Plain>::Ins();
    EXPECT_EQ(SingletonProperty<Plain>::Ins(), first);
    SingletonProperty<Plain>::Dispose();
    // The first pointer is still held, so its memory cannot be reused and the two addresses can
    // differ only if a new object was made.
    std::shared_ptr<Plain> second = SingletonProperty<Plain>::Ins();
    EXPECT_NE(second, first);
}

TEST(MonoSingleton, InsCreatesOnePersistentObjectNamedAfterTheType) {
    Engine::Runtime runtime;
    AudioHub* hub = AudioHub::Ins();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(AudioHub::Ins(), hub);
    EXPECT_EQ(hub->Owner().Name(), "AudioHub");
    EXPECT_TRUE(hub->Owner().IsPersistent());
    EXPECT_EQ(runtime.PersistentScene().Roots().size(), 1u);
}

TEST(MonoSingleton, TwoComponentsInsKeepsTheFirstAndTheRegistryTheSecond) {
    Engine::Runtime runtime;
    Pair& first = Engine::SceneObject::Create("A")->AddComponent<Pair>();
    Pair& second = Engine::SceneObject::Create("B")->AddComponent<Pair>();
    EXPECT_EQ(Pair::Ins(), &first);
    // Each component registers itself as it is added, so the later one holds the entry, while Ins
    // stays with the first.
    EXPECT_EQ(SingletonManager::GetMonoSingleton<Pair>(), &second);

    // Destroying the first (the instance) leaves the second registered. Inactive, the
    // second is out of reach of the scene search, so only its entry can answer.
    second.Owner().SetActive(false);
    Engine::SceneObject::DestroyNow(&first.Owner());
    EXPECT_EQ(SingletonManager::GetMonoSingleton<Pair>(), &second);
    // The registered second component does not take the place of the destroyed instance, so Ins
    // stays empty.
    EXPECT_EQ(Pair::Ins(), nullptr);
}

TEST(MonoSingleton, DestroyingADuplicateKeepsTheInstance) {
    Engine::Runtime runtime;
    Lonely& first = Engine::SceneObject::Create("A")->AddComponent<Lonely>();
    Lonely& second = Engine::SceneObject::Create("B")->AddComponent<Lonely>();
    Engine::SceneObject::DestroyNow(&second.Owner());
    EXPECT_EQ(Lonely::Ins(), &first);
    // Destroying a component that is not the instance must not set this flag.
    EXPECT_FALSE(Lonely::IsAppQuiting());
}

TEST(MonoSingleton, AfterDestructionAndWithoutARuntimeInsIsEmpty) {
    EXPECT_EQ(Gone::Ins(), nullptr) << "no runtime plays";
    Engine::Runtime runtime;
    // The empty result without a runtime was not remembered: with one in place, Ins creates the
    // object.
    Gone* gone = Gone::Ins();
    ASSERT_NE(gone, nullptr);
    Engine::SceneObject::DestroyNow(&gone->Owner());
    EXPECT_EQ(Gone::Ins(), nullptr);
    EXPECT_TRUE(Gone::IsAppQuiting());
    // No root object means that Ins did not quietly build a replacement after the instance was
    // destroyed.
    EXPECT_EQ(runtime.PersistentScene().Roots().size(), 0u);
}

}  // namespace SingletonTests
