/*
 * Checks the lifetime rules of the framework's singletons, application notices and disposable
 * components. Plain singletons are made once, while a component singleton is made again after its
 * object was destroyed. Pause and quit notices are fed straight into the callback component, and
 * recorded calls show who heard them. The later tests call back into the component from its own
 * subscribers, because quitting and disposing must each survive being re-entered.
 */
#include "engine/core/CoreTypes.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "framework/engine/AppCallBack.h"
#include "framework/engine/DisposeableBehaviour.h"
#include "framework/util/Singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using Vesk::Components::AppCallBack;
using Vesk::Components::DisposeableBehaviour;
using Vesk::Components::MonoSingleton;

namespace {

struct Counted : Vesk::Util::Singleton<Counted> {
    // Counts constructions over the whole process, so the expected 1 holds only while nothing else
    // makes a Counted.
    static inline int made = 0;
    Counted() { ++made; }
};

TEST(Singleton, MadeOnceOnFirstUse) {
    Counted& a = Counted::Instance();
    Counted& b = Counted::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(Counted::made, 1);
}

struct Probe : MonoSingleton<Probe> {};

class AppCallBackTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterCoreTypes(); }
    Runtime rt;
};

TEST_F(AppCallBackTest, MonoSingletonIsRemadeAfterItsObjectWasDestroyed) {
    Probe* first = Probe::Ins();
    EXPECT_EQ(Probe::Ins(), first);
    EXPECT_EQ(first->Owner().Name(), "Probe");
    EXPECT_TRUE(first->Owner().IsPersistent());

    // No frame runs between Destroy and the next Ins, so the replacement has to be made at once.
    // Handles are compared because they tell the two objects apart.
    SceneObject::Destroy(&first->Owner());
    Probe* second = Probe::Ins();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsAlive());
    EXPECT_NE(second->Owner().Handle(), first->Owner().Handle());
}

TEST_F(AppCallBackTest, NoticesReachTheRightSubscribers) {
    struct Case {
        const char* name;
        std::vector<std::string> notices;  // "pause", "resume", "quit"
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"pause", {"pause"}, {"pause"}},
        {"a resume calls nobody", {"resume"}, {}},
        {"quit once", {"quit"}, {"quit"}},
        {"nothing after quitting began", {"quit", "pause", "quit"}, {"quit"}},
        {"pause then quit", {"pause", "resume", "quit"}, {"pause", "quit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh component, since one that has begun to quit ignores later notices
        // and would silence the cases after it.
        auto& host = *SceneObject::Create("Host");
        AppCallBack& app = host.AddComponent<AppCallBack>();
        std::vector<std::string> calls;
        app.onApplicationPause += [&] { calls.push_back("pause"); };
        app.onApplicationQuit += [&] { calls.push_back("quit"); };
        for (const std::string& n : c.notices) {
            if (n == "quit") app.OnApplicationQuit();
            else app.OnApplicationPause(n == "pause");
        }
        EXPECT_EQ(calls, c.calls);
        // The subscribers hold references to this iteration's calls, so the component is destroyed
        // before that vector goes away.
        SceneObject::DestroyNow(&host);
    }
}

TEST_F(AppCallBackTest, QuitSubscribersMayQuitAgainOrDestroyTheCallbackObject) {
    AppCallBack* app = AppCallBack::Ins();
    int quits = 0;
    // The nested quit and pause must both be ignored because quitting has already begun; without
    // that guard the handler would call itself without end. It then destroys the very object whose
    // event is being raised.
    app->onApplicationQuit += [&] {
        ++quits;
        app->OnApplicationQuit();
        app->OnApplicationPause(true);
        SceneObject::DestroyNow(&app->Owner());
    };
    int after = 0;
    app->onApplicationQuit += [&] { ++after; };
    app->OnApplicationQuit();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(after, 1) << "the walk goes on over the subscribers it started with";
    // Existing is used for the check because Ins would make a new object.
    EXPECT_EQ(AppCallBack::Existing(), nullptr);
}

struct Disposer : DisposeableBehaviour {
    int disposed = 0;
    void OnDispose() override { ++disposed; }
};

TEST_F(AppCallBackTest, DisposeIgnoresNestedCallsAndDropsSubscribers) {
    Disposer& d = SceneObject::Create("D")->AddComponent<Disposer>();
    int calls = 0;
    bool sawFlag = false;
    // Within the first Dispose the flag is set, this subscriber runs once, its nested Dispose
    // returns without effect, and OnDispose runs once. The flag is cleared at the end, so the
    // object can be disposed again.
    d.onDispose += [&] {
        ++calls;
        sawFlag = d.IsDisposing();
        d.Dispose();
    };
    d.Dispose();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(sawFlag);
    EXPECT_EQ(d.disposed, 1);
    EXPECT_FALSE(d.IsDisposing());

    d.Dispose();
    EXPECT_EQ(calls, 1) << "subscribers were dropped by the first dispose";
    // The second Dispose is a full one: the hook runs again and gives 2, though no subscriber is
    // left to hear it.
    EXPECT_EQ(d.disposed, 2);
}

}  // namespace
