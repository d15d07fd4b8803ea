/*
 * Checks when waiting coroutines resume and when queued jobs start. The awaiter cases suspend a
 * coroutine on an awaiter, then complete or cancel it and look at what ran or was destroyed. The
 * queue cases share the one manager instance, so each test uses queue names of its own. A job made
 * by the fixture logs its name when started and stays running until its gate is completed, so a
 * test alternates enqueuing, pumping the manager and finishing jobs by name.
 */
#include "engine/core/CoreTypes.h"
#include "engine/core/Runtime.h"
#include "framework/async/Awaiter.h"
#include "framework/async/Disposable.h"
#include "framework/async/TaskQueueManager.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <coroutine>

using namespace Vesk::Async;
using TestSupport::LogCapture;

namespace {

/// A waiting coroutine whose frame the test owns, so one that never resumes is still freed.
struct Waiting {
    struct promise_type {
        Waiting get_return_object() { return Waiting{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        // The body runs inside the call up to its first real suspension, so WaitFor has already
        // reached its co_await when it returns.
        std::suspend_never initial_suspend() noexcept { return {}; }
        // Stopping at the end keeps the frame alive for Done and for the destructor. Without this
        // stop the frame would free itself and leave the handle dangling.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    explicit Waiting(std::coroutine_handle<promise_type> h) : handle(h) {}
    // The source's handle is emptied, so just one of the two objects destroys the frame.
    Waiting(Waiting&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    ~Waiting() {
        if (handle) handle.destroy();
    }
    bool Done() const { return handle.done(); }
    std::coroutine_handle<promise_type> handle;
};

Waiting WaitFor(Awaiter<>& a, int& resumed) {
    co_await a;
    ++resumed;
}
Waiting WaitForValue(Awaiter<int>& a, int& out) { out = co_await a; }

TEST(Awaiters, CompleteResumesWaitersAndCancelDropsThem) {
    Awaiter<> early;
    early.Complete();
    int resumed = 0;
    Waiting atOnce = WaitFor(early, resumed);
    EXPECT_EQ(resumed, 1) << "completed before anyone waits: no suspension";

    Awaiter<> cancelled;
    Waiting never = WaitFor(cancelled, resumed);
    cancelled.Cancle();
    // The waiter was dropped by the cancel, so this late completion must not reach it: resumed
    // keeps the 1 it got from the first awaiter.
    cancelled.Complete();
    EXPECT_TRUE(cancelled.IsCancle());
    EXPECT_EQ(resumed, 1);
    EXPECT_FALSE(never.Done());

    Awaiter<int> valued;
    int out = 0;
    Waiting a = WaitForValue(valued, out);
    EXPECT_EQ(out, 0);
    // Completing resumes WaitForValue inside this call, so out holds 42 by the next line.
    valued.Complete(42);
    EXPECT_EQ(out, 42);
    EXPECT_EQ(valued.GetResult(), 42);
}

// Counts through a reference, because the guard itself dies with the coroutine frame that holds
// it.
struct Released {
    int& count;
    ~Released() { ++count; }
};

Engine::Task<int> AwaitHolding(Awaiter<int>& a, int& released) {
    Released guard{released};
    co_return co_await a;
}

TEST(Awaiters, CancellingDestroysTheFramesOfWaitingTasks) {
    int released = 0;
    Awaiter<int> a;
    auto first = AwaitHolding(a, released);
    auto second = AwaitHolding(a, released);
    EXPECT_EQ(released, 0);
    // The frames go while first and second still exist, so both tasks must be able to answer
    // IsDone after losing their coroutine.
    a.Cancle();
    EXPECT_EQ(released, 2) << "each waiting frame is destroyed with its locals";
    EXPECT_FALSE(first.IsDone());
    a.Complete(1);
    EXPECT_FALSE(second.IsDone()) << "a cancelled waiter never resumes";
}

TEST(Awaiters, DisposableDisposesOnce) {
    struct Counted : Disposable {
        int hooks = 0;
        void OnDispose() override { ++hooks; }
    } d;
    d.Dispose();
    d.Dispose();
    EXPECT_TRUE(d.IsDisposed());
    EXPECT_EQ(d.hooks, 1);
}

// Takes the pointer by value, so the frame keeps the awaiter alive for as long as it waits on it.
Engine::Task<void> Await(std::shared_ptr<Awaiter<>> a) { co_await *a; }

class Queues : public ::testing::Test {
protected:
    void SetUp() override { Engine::RegisterCoreTypes(); }
    /// A job that logs its start and finishes when the test completes its awaiter.
    TaskQueueManager::Job Job(const std::string& name) {
        auto done = std::make_shared<Awaiter<>>();
        // A second job of the same name would replace this gate and leave the first job with no
        // way to finish, so names within a test differ.
        gates[name] = done;
        return [this, name, done] {
            started.push_back(name);
            return Await(done);
        };
    }
    void Finish(const std::string& name) { gates.at(name)->Complete(); }

    TaskQueueManager& mgr = TaskQueueManager::Instance();
    std::map<std::string, std::shared_ptr<Awaiter<>>> gates;
    std::vector<std::string> started;
    Engine::Runtime rt;
};

TEST_F(Queues, JobsOfAQueueRunOneAfterAnotherAndQueuesSideBySide) {
    mgr.Enqueue("q1", Job("a1"), false);
    mgr.Enqueue("q1", Job("a2"), false);
    mgr.Enqueue("q1", Job("a3"), false);
    mgr.Enqueue("q2", Job("b1"), false);
    mgr.Execute();
    EXPECT_EQ(started, (std::vector<std::string>{"a1", "b1"}));
    mgr.Execute();
    EXPECT_EQ(started.size(), 2u) << "a1 is still running";
    Finish("a1");
    EXPECT_EQ(started.size(), 2u) << "the next job waits for a pump";
    mgr.Execute();
    EXPECT_EQ(started.back(), "a2");
    Finish("a2");
    // This pump starts a3. Finishing it leaves q1 empty but still present, until the next pump
    // removes it.
    mgr.Execute();
    Finish("a3");
    EXPECT_TRUE(mgr.HasQueue("q1"));
    mgr.Execute();
    EXPECT_FALSE(mgr.HasQueue("q1")) << "removed at the end of the pump after it ran empty";
    EXPECT_TRUE(mgr.HasQueue("q2"));
    Finish("b1");
    mgr.Execute();
    EXPECT_FALSE(mgr.HasQueue("q2"));
    EXPECT_EQ(started, (std::vector<std::string>{"a1", "b1", "a2", "a3"}));
}

TEST_F(Queues, MainQueuesAreLeftToExecuteOnMain) {
    // The first Enqueue creates the queue and fixes it as a main queue; the false passed for the
    // second job changes nothing.
    mgr.Enqueue("main", Job("m"), true);
    mgr.Enqueue("main", Job("ignored flag"), false);
    mgr.Execute();
    EXPECT_TRUE(started.empty());
    mgr.ExecuteOnMain();
    EXPECT_EQ(started, std::vector<std::string>{"m"});
    Finish("m");
    mgr.Execute();
    EXPECT_EQ(started.size(), 1u) << "the queue stays a main queue";
    mgr.ExecuteOnMain();
    Finish("ignored flag");
    mgr.ExecuteOnMain();
    EXPECT_FALSE(mgr.HasQueue("main"));
}

TEST_F(Queues, APlainActionHoldsItsQueueForItsLength) {
    int ran = 0;
    mgr.Enqueue("timed", [&] { ++ran; }, false, 0.5f);
    mgr.Enqueue("timed", Job("next"), false);
    mgr.Execute();
    EXPECT_EQ(ran, 1);
    for (int frame = 0; frame < 29; ++frame) {  // 0.48 s
        rt.Tick(1.0f / 60.0f);
        mgr.Execute();
    }
    EXPECT_TRUE(started.empty());
    // 29 frames gave 0.483 s, still short of the 0.5 s length. Two more make 31/60 = 0.517 s, so
    // the next pump may start the waiting job.
    rt.RunFrames(2, 1.0f / 60.0f);
    mgr.Execute();
    EXPECT_EQ(started, std::vector<std::string>{"next"});
    Finish("next");
}

TEST_F(Queues, AFailingJobIsLoggedAndTheQueueGoesOn) {
    LogCapture log;
    // The lambda is no coroutine, so its exception leaves the call before there is a task. That is
    // logged as a failed start, unlike the plain action below, which is logged as a failed job.
    mgr.Enqueue("fails", TaskQueueManager::Job([]() -> Engine::Task<void> { throw std::runtime_error("at once"); }), false);
    mgr.Enqueue("fails", [] { throw std::runtime_error("inside"); }, false, 0);
    mgr.Enqueue("fails", Job("after"), false);
    mgr.Execute();
    EXPECT_TRUE(log.Contains("queue \"fails\" failed to start: at once", Engine::LogLevel::Error));
    mgr.Execute();
    EXPECT_TRUE(log.Contains("queue \"fails\" failed: inside", Engine::LogLevel::Error));
    mgr.Execute();
    EXPECT_EQ(started, std::vector<std::string>{"after"});
    Finish("after");
    mgr.Execute();
    EXPECT_FALSE(mgr.HasQueue("fails"));
}

TEST_F(Queues, JobsAddedAfterAQueueRanEmptyAreKept) {
    mgr.Enqueue("refill", Job("first"), false);
    mgr.Execute();
    Finish("first");  // the queue is now listed for removal
    // Enqueued before the pump that would remove the queue, so that pump must start the new job
    // instead of dropping it with the queue.
    mgr.Enqueue("refill", Job("second"), false);
    mgr.Execute();
    EXPECT_EQ(started, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(mgr.HasQueue("refill"));
    Finish("second");
    mgr.Execute();
    EXPECT_FALSE(mgr.HasQueue("refill"));
}

}  // namespace
