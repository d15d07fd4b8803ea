// Timed work on the frame loop: a behaviour's routine, delayed calls that die with their owner,
// and a task queue whose jobs run one after another. Headless, on fixed 1/60 s frames.
#include "engine/core/CoreTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "framework/async/Awaiter.h"
#include "framework/async/TaskQueueManager.h"
#include "framework/routine/BehaviourExtend.h"
#include "framework/routine/SingleRoutine.h"

#include "examples/ExampleCheck.h"

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float Frame = 1.0f / 60.0f;

// [doc:routine]
/// Blinks twice a second while it is enabled: the routine stops with its behaviour.
class Blinker : public Engine::Behaviour {
public:
    int blinks = 0;

protected:
    void OnEnable() override { StartRoutine(Blink()); }

private:
    Engine::Routine Blink() {
        for (;;) {
            co_await Engine::WaitForSeconds{0.5f};  // scaled game time
            ++blinks;
        }
    }
};
// [/doc:routine]

Engine::Task<void> Wait(std::shared_ptr<Vesk::Async::Awaiter<>> done) { co_await *done; }

}  // namespace

int main() {
    Engine::RegisterCoreTypes();
    // [doc:runtime]
    Engine::Runtime runtime;  // headless: objects, frame hooks, routines, no window
    Engine::SceneObject* lamp = Engine::SceneObject::Create("Lamp");
    Blinker& blinker = lamp->AddComponent<Blinker>();
    runtime.RunFrames(120, Frame);  // two seconds
    // blinker.blinks == 4
    // [/doc:runtime]
    Examples::Expect("blinks in 2 s", blinker.blinks, 4);

    // [doc:delayed]
    std::vector<std::string> ran;
    Engine::SceneObject* ball = Engine::SceneObject::Create("Ball");
    Engine::Ref<Engine::SceneObject> ballRef(ball);  // reads null once the ball is destroyed

    Vesk::BehaviourExtend::DelayAction(blinker, 0.25f, [&] { ran.push_back("lamp after 0.25 s"); });
    Vesk::SingleRoutine::Ins().DealyAction(ball, "sink", 0.5f, [&] { ran.push_back("ball sinks"); });
    Vesk::SingleRoutine::Ins().DealyAction(ball, "fade", 1.0f, [&] { ran.push_back("never: destroyed first"); });

    runtime.RunFrames(40, Frame);             // 0.67 s: the lamp's call and the ball's first ran
    Engine::SceneObject::Destroy(ball);       // its pending "fade" will never run
    runtime.RunFrames(60, Frame);
    // ran == {"lamp after 0.25 s", "ball sinks"}, ballRef.Get() == nullptr
    // [/doc:delayed]
    Examples::Expect("delayed calls", ran.size(), 2u);
    Examples::Expect("first delayed call", ran.at(0), "lamp after 0.25 s");
    Examples::Expect("destroyed ball reads null", ballRef.Get() == nullptr, true);

    // [doc:task-queue]
    auto& queues = Vesk::Async::TaskQueueManager::Instance();
    auto firstDone = std::make_shared<Vesk::Async::Awaiter<>>();
    std::vector<std::string> started;
    queues.Enqueue("downloads", [&]() -> Engine::Task<void> {
        started.push_back("levels");
        return Wait(firstDone);  // finishes when someone completes the awaiter
    }, false);
    queues.Enqueue("downloads", [&] { started.push_back("sounds"); }, false, 0.0f);
    queues.Execute();      // a pump starts at most one job per queue: "levels"
    queues.Execute();      // "levels" still runs: "sounds" waits
    firstDone->Complete();
    queues.Execute();      // now "sounds"
    // started == {"levels", "sounds"}
    // [/doc:task-queue]
    Examples::Expect("jobs started", started.size(), 2u);
    Examples::Expect("second job", started.back(), "sounds");
    return Examples::Result();
}
