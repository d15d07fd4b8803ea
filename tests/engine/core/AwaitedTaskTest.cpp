#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"

#include <gtest/gtest.h>

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

using namespace Engine;

namespace {

/// Holds a coroutine until the test opens it: a task that finishes when the test says so.
struct Gate {
    std::coroutine_handle<> Waiting;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) noexcept { Waiting = h; }
    void await_resume() const noexcept {}
    void Open() {
        if (auto h = std::exchange(Waiting, {})) h.resume();
    }
};

Task<int> SevenWhenOpen(Gate& gate) {
    co_await gate;
    co_return 7;
}

struct AwaitsATask : Behaviour {
    Task<int>* Awaited = nullptr;
    int* Got = nullptr;
    bool* WaitedAFrame = nullptr;
    Routine Run() {
        *Got = co_await *Awaited;
        co_await WaitForNextFrame{};  // a routine resumed by the task still waits like one
        *WaitedAFrame = true;
    }
    void OnFirstFrame() override { StartRoutine(Run()); }
};

// The task finishes after its awaiting routine was stopped, or its whole runtime ended:
// the continuation is dropped and the freed routine is never resumed.
TEST(AwaitedTask, ARoutineStoppedWhileItAwaitsIsNeverResumed) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&, std::unique_ptr<Runtime>&)> meanwhile;
        bool runs;
    };
    const Case cases[] = {
        {"left alone", [](SceneObject&, std::unique_ptr<Runtime>&) {}, true},
        {"its object destroyed now", [](SceneObject& o, std::unique_ptr<Runtime>&) { SceneObject::DestroyNow(&o); },
         false},
        {"its object destroyed at the frame end",
         [](SceneObject& o, std::unique_ptr<Runtime>& rt) {
             SceneObject::Destroy(&o);
             rt->Tick(0.02f);
         },
         false},
        {"its behaviour disabled",
         [](SceneObject& o, std::unique_ptr<Runtime>&) { o.GetComponent<AwaitsATask>()->SetEnabled(false); }, false},
        {"its object deactivated", [](SceneObject& o, std::unique_ptr<Runtime>&) { o.SetActive(false); }, false},
        {"its runtime ended", [](SceneObject&, std::unique_ptr<Runtime>& rt) { rt.reset(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gate gate;
        Task<int> task = SevenWhenOpen(gate);
        int got = 0;
        bool waitedAFrame = false;
        auto rt = std::make_unique<Runtime>();
        SceneObject* o = SceneObject::Create("O");
        auto& b = o->AddComponent<AwaitsATask>();
        b.Awaited = &task;
        b.Got = &got;
        b.WaitedAFrame = &waitedAFrame;
        rt->Tick(0.02f);
        c.meanwhile(*o, rt);
        gate.Open();
        ASSERT_TRUE(task.IsDone());
        EXPECT_EQ(got, c.runs ? 7 : 0);
        if (rt) rt->RunFrames(2, 0.02f);
        EXPECT_EQ(waitedAFrame, c.runs);
    }
}

}  // namespace
