/*
 * Exercises the worker pool, the queue of main-thread callbacks and the coroutine tasks built on
 * both. A job given to a pool's Run executes on a worker, but its task completes only when the
 * main thread drains MainThreadQueue::Main(). The Task tests therefore start work, alternate
 * waiting and draining through Settle, and only then read results. That main queue is shared by
 * the whole process, so callbacks one test leaves there would run in a later one.
 */
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/core/TaskPool.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Engine;

namespace {

/// One frame's worth of progress: let the workers finish, then run what they posted.
/// Repeats until nothing more was posted, which settles any chain of awaits.
void Settle(TaskPool& pool) {
    // The bound turns a chain that never ends into a test failure instead of a hang.
    for (int frame = 0; frame < 1000; ++frame) {
        // Waiting comes first so that finished jobs have already posted their completions. A round
        // that ran callbacks can't be the last: a resumed coroutine may have given the pool
        // another job while the queue itself looks empty.
        pool.WaitIdle();
        if (MainThreadQueue::Main().RunPending() == 0 && MainThreadQueue::Main().PendingCount() == 0) return;
    }
    // FAIL returns from this function only, so the calling test carries on. That is why callers
    // assert IsDone before calling Get.
    FAIL() << "tasks did not settle";
}

// The second job is queued only after the first result has come back through the main queue, so
// one call needs at least two rounds of Settle. The coroutine keeps a reference to the pool, which
// must outlive it.
Task<int> AddOnWorker(TaskPool& pool, int a, int b) {
    int x = co_await pool.Run([a] { return a; });
    int y = co_await pool.Run([b] { return b; });
    co_return x + y;
}

// Runs four jobs strictly one after another: 1 + 2 = 3, then 10 + 20 = 30, giving 33.
Task<int> SumOfTwo(TaskPool& pool) {
    int first = co_await AddOnWorker(pool, 1, 2);
    int second = co_await AddOnWorker(pool, 10, 20);
    co_return first + second;
}

}  // namespace

TEST(TaskPool, RunsEveryJobAndReportsItsSize) {
    EXPECT_GE(TaskPool::DefaultThreadCount(), 1u);
    EXPECT_LE(TaskPool::DefaultThreadCount(), 8u);
    EXPECT_THROW(TaskPool(0), ArgumentOutOfRangeError);

    TaskPool pool(3);
    EXPECT_EQ(pool.ThreadCount(), 3u);
    std::atomic<int> count = 0;
    // The jobs capture the counter by reference and far outnumber the three workers, so the total
    // is meaningful only after WaitIdle.
    for (int i = 0; i < 500; ++i) pool.Enqueue([&] { ++count; });
    pool.WaitIdle();
    EXPECT_EQ(count, 500);
}

TEST(TaskPool, ShutdownFinishesQueuedJobsThenRefusesNewOnes) {
    std::atomic<int> count = 0;
    std::atomic<bool> release = false;
    TaskPool pool(1);
    // The first job holds the only worker so the rest are still queued when Shutdown starts.
    pool.Enqueue([&] {
        while (!release) std::this_thread::yield();
        ++count;
    });
    for (int i = 0; i < 50; ++i) pool.Enqueue([&] { ++count; });
    std::thread stopper([&] { pool.Shutdown(); });
    // Shutdown has begun once a new job is refused; the 50 are still queued behind the held worker.
    int accepted = 0;
    // How many jobs get in before the stopper thread reaches Shutdown depends on scheduling, so
    // they are counted rather than assumed.
    for (;;) {
        try {
            pool.Enqueue([&] { ++count; });
            ++accepted;
        } catch (const InvalidOperationError&) {
            break;
        }
    }
    // Releasing the worker earlier could let it empty the queue before Shutdown began, and the
    // test would no longer show that queued jobs are finished.
    release = true;
    stopper.join();
    // The holding job plus the 50 make 51; with 7 late jobs accepted, the total would be 58.
    EXPECT_EQ(count, 51 + accepted);
    EXPECT_THROW(pool.Enqueue([] {}), InvalidOperationError);
    pool.Shutdown();  // a second call is harmless
}

TEST(TaskPool, JobErrorsAreLoggedAndWorkersSurvive) {
    TestSupport::LogCapture log;
    TaskPool pool(1);
    std::atomic<bool> ran = false;
    pool.Enqueue([] { throw std::runtime_error("boom in job"); });
    pool.Enqueue([&] { ran = true; });
    // Both jobs share the single worker, so the second flag and the return of WaitIdle show that a
    // throwing job neither ends the thread nor stays counted as running.
    pool.WaitIdle();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(log.Contains("boom in job", LogLevel::Error));
    EXPECT_THROW(pool.Enqueue(nullptr), ArgumentNullError);
}

TEST(TaskPool, WaitingOrStoppingFromOwnJobIsRefused) {
    TaskPool pool(2);
    std::atomic<int> refused = 0;
    // A job that waited for the pool to become idle would be waiting for itself. Both calls must
    // throw instead of deadlocking, which gives two refusals.
    pool.Enqueue([&] {
        try {
            pool.WaitIdle();
        } catch (const InvalidOperationError&) {
            ++refused;
        }
        try {
            pool.Shutdown();
        } catch (const InvalidOperationError&) {
            ++refused;
        }
    });
    pool.WaitIdle();
    EXPECT_EQ(refused, 2);
}

TEST(MainThreadQueue, RunsInOrderAndDefersWhatIsPostedMeanwhile) {
    MainThreadQueue queue;
    std::vector<std::string> order;
    queue.Post([&] { order.push_back("a"); });
    queue.Post([&] {
        order.push_back("b");
        queue.Post([&] { order.push_back("posted while running"); });
    });
    // Only the callbacks queued when the call starts are run; the one posted by "b" stays for the
    // next call, hence the counts 2, 1 and 0.
    EXPECT_EQ(queue.RunPending(), 2u);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(queue.PendingCount(), 1u);
    EXPECT_EQ(queue.RunPending(), 1u);
    EXPECT_EQ(order.back(), "posted while running");
    EXPECT_EQ(queue.RunPending(), 0u);
}

TEST(MainThreadQueue, SelfRepostingCallbackRunsOncePerCall) {
    MainThreadQueue queue;
    int runs = 0;
    // If RunPending looped until the queue was empty, this callback would keep it from ever
    // returning.
    std::function<void()> again = [&] {
        ++runs;
        queue.Post(again);
    };
    queue.Post(again);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(queue.RunPending(), 1u);
    EXPECT_EQ(runs, 3);
}

TEST(MainThreadQueue, ThrowingCallbackIsLoggedAndOthersRun) {
    TestSupport::LogCapture log;
    MainThreadQueue queue;
    bool after = false;
    queue.Post([] { throw std::runtime_error("callback failed"); });
    queue.Post([&] { after = true; });
    // The exception must be caught around the single callback; if it left RunPending, the second
    // callback would not run here.
    queue.RunPending();
    EXPECT_TRUE(after);
    EXPECT_TRUE(log.Contains("callback failed", LogLevel::Error));
    EXPECT_THROW(queue.Post(nullptr), ArgumentNullError);
}

TEST(MainThreadQueue, PostsFromManyThreadsAllArrive) {
    MainThreadQueue queue;
    // A plain int is enough because workers only post; the increments happen on the thread that
    // calls RunPending.
    int total = 0;
    {
        // Leaving this scope destroys the pool, which must finish its queued jobs first for all
        // 400 posts to be present below.
        TaskPool pool(4);
        for (int i = 0; i < 400; ++i) pool.Enqueue([&] { queue.Post([&] { ++total; }); });
    }
    EXPECT_EQ(queue.RunPending(), 400u);
    EXPECT_EQ(total, 400);
}

TEST(Task, RunCompletesOnlyThroughTheMainQueue) {
    TaskPool pool(2);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id workThread;
    Task<int> task = pool.Run([&] {
        workThread = std::this_thread::get_id();
        return 42;
    });
    // The worker is finished after this, so a task that is still not done proves that completion
    // waits for the queue. Get throws at that point rather than blocking.
    pool.WaitIdle();
    EXPECT_FALSE(task.IsDone()) << "done before the main thread ran its queue";
    EXPECT_THROW(task.Get(), InvalidOperationError);
    MainThreadQueue::Main().RunPending();
    ASSERT_TRUE(task.IsDone());
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(task.Get(), 42);
    EXPECT_NE(workThread, mainThread);
}

TEST(Task, AwaitingResumesOnTheMainThread) {
    TaskPool pool(2);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> seen;
    auto body = [&]() -> Task<void> {
        seen.push_back(std::this_thread::get_id());
        co_await pool.Run([] {});
        seen.push_back(std::this_thread::get_id());
        co_await pool.Run([] {});
        seen.push_back(std::this_thread::get_id());
    };
    Task<void> task = body();
    EXPECT_EQ(seen.size(), 1u) << "a task starts at once and runs to its first await";
    Settle(pool);
    ASSERT_TRUE(task.IsDone());
    task.Get();
    EXPECT_EQ(seen, (std::vector<std::thread::id>(3, mainThread)));
}

TEST(Task, NestedAwaitsCombineResults) {
    TaskPool pool(4);
    Task<int> task = SumOfTwo(pool);
    Settle(pool);
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Get(), 33);
}

TEST(Task, ErrorsReachTheAwaiterAndGet) {
    TaskPool pool(2);
    std::string caught;
    auto body = [&]() -> Task<int> {
        try {
            // The explicit int return type is needed because a lambda that only throws would
            // deduce void.
            co_await pool.Run([]() -> int { throw std::runtime_error("worker failed"); });
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
        // Nothing catches this one, so it leaves the coroutine, faults the outer task and keeps
        // its type when Get rethrows it. The co_return is never reached.
        co_await pool.Run([] { throw KeyNotFoundError("second failure"); });
        co_return 1;
    };
    Task<int> task = body();
    Settle(pool);
    EXPECT_EQ(caught, "worker failed");
    ASSERT_TRUE(task.IsDone());
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Get(), KeyNotFoundError);
}

TEST(Task, MoveOnlyResultsAndNamedAwaits) {
    TaskPool pool(1);
    auto body = [&]() -> Task<std::unique_ptr<int>> {
        Task<std::unique_ptr<int>> named = pool.Run([] { return std::make_unique<int>(7); });
        // Awaiting a named task gives a reference to the result stored inside it, so the increment
        // changes 7 to 8 in place. The explicit move is required because a unique_ptr can't be
        // copied out through a reference.
        std::unique_ptr<int>& ref = co_await named;
        *ref += 1;
        co_return std::move(ref);
    };
    Task<std::unique_ptr<int>> task = body();
    Settle(pool);
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(*task.Get(), 8);

    Task<int> ready = Task<int>::FromResult(5);
    EXPECT_TRUE(ready.IsDone());
    EXPECT_EQ(ready.Get(), 5);
    EXPECT_TRUE(Task<void>::FromResult().IsDone());
}

TEST(Task, ThenAndStartDetachedCallBackOnTheMainThread) {
    TaskPool pool(2);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> events;
    std::thread::id callbackThread;

    StartDetached(AddOnWorker(pool, 2, 3), [&](Task<int>& done) {
        callbackThread = std::this_thread::get_id();
        events.push_back("sum " + std::to_string(done.Get()));
    });
    StartDetached(pool.Run([] { throw std::runtime_error("detached failure"); }), [&](Task<void>& done) {
        try {
            done.Get();
        } catch (const std::runtime_error& e) {
            events.push_back(e.what());
        }
    });
    // The workers may already be finished, but no callback can have run before the main queue is
    // drained.
    EXPECT_TRUE(events.empty());
    Settle(pool);
    EXPECT_EQ(callbackThread, mainThread);
    ASSERT_EQ(events.size(), 2u);
    // The two chains finish in no fixed order, so the events are searched for rather than compared
    // by position.
    EXPECT_NE(std::find(events.begin(), events.end(), "sum 5"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "detached failure"), events.end());

    // On a finished task the callback runs at once.
    bool immediate = false;
    Task<int>::FromResult(1).Then([&](Task<int>&) { immediate = true; });
    EXPECT_TRUE(immediate);
}

TEST(Task, DroppingARunningTaskLetsItFinishSafely) {
    TestSupport::LogCapture log;
    TaskPool pool(2);
    int finished = 0;
    // A coroutine lambda's captures live in the closure, not in the coroutine's frame: the
    // closures outlive the tasks' handles, which are what this drops.
    auto body = [&]() -> Task<int> {
        int v = co_await AddOnWorker(pool, 4, 5);
        ++finished;
        co_return v;
    };
    auto failing = [&]() -> Task<void> {
        co_await pool.Run([] {});
        throw std::runtime_error("nobody is listening");
    };
    {
        // All three handles die at the end of this scope while their tasks are still pending,
        // since nothing has drained the main queue yet.
        Task<int> dropped = body();
        Task<int> droppedRun = pool.Run([] { return 1; });
        Task<void> droppedFailure = failing();
    }
    Settle(pool);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(log.Contains("nobody is listening", LogLevel::Error)) << "an unobserved failure must not vanish";
}

TEST(Task, EmptyTaskIsReportedNotDereferenced) {
    Task<int> a = Task<int>::FromResult(1);
    Task<int> b = std::move(a);
    EXPECT_FALSE(a.IsDone());  // NOLINT(bugprone-use-after-move): a moved-from Task reads as not done
    EXPECT_THROW(a.Get(), InvalidOperationError);
    EXPECT_THROW(a.Then([](Task<int>&) {}), InvalidOperationError);
    EXPECT_EQ(b.Get(), 1);
}

// Registers the callback first, harms the owner second and settles last, so the owner's state is
// judged when the completion is delivered. An object merely waiting for destruction already counts
// as gone.
TEST(Task, ThenBoundToAnObjectIsDroppedOnceTheObjectIsGone) {
    struct Case {
        const char* what;
        void (*harm)(SceneObject*);
        bool called;
    };
    const Case cases[] = {
        {"alive", [](SceneObject*) {}, true},
        {"destroyed now", [](SceneObject* o) { SceneObject::DestroyNow(o); }, false},
        {"waiting for destroy", [](SceneObject* o) { SceneObject::Destroy(o); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime rt;
        TaskPool pool(1);
        SceneObject* owner = SceneObject::Create("Owner");
        bool called = false;
        // The callback reads the owner's name, so running it for a destroyed object would touch
        // dead memory as well as fail the check.
        pool.Run([] { return 1; }).Then(*owner, [&called, owner](Task<int>&) { called = owner->Name() == "Owner"; });
        c.harm(owner);
        Settle(pool);
        EXPECT_EQ(called, c.called);
    }
}

TEST(Task, ThrowingCompletionCallbackIsLogged) {
    TestSupport::LogCapture log;
    TaskPool pool(1);
    pool.Run([] { return 3; }).Then([](Task<int>&) { throw std::runtime_error("callback broke"); });
    // Returning normally from here also shows that the exception did not escape through
    // RunPending.
    Settle(pool);
    EXPECT_TRUE(log.Contains("callback broke", LogLevel::Error));
}

TEST(Task, DefaultPoolRuns) {
    Task<int> task = TaskPool::Default().Run([] { return 9; });
    // The default pool must be the one settled, since waiting on another would not cover this job.
    Settle(TaskPool::Default());
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Get(), 9);
}
