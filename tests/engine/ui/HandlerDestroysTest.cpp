#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/EventRecorder.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace Engine;

namespace {

/// Records like EventRecorder, and does `harm` once on the event named `on`.
class Wrecker : public UiTest::EventRecorder {
public:
    Wrecker(std::string on, std::function<void(SceneObject&)> harm, std::vector<std::string>* log)
        : EventRecorder(log, true), m_On(std::move(on)), m_Harm(std::move(harm)) {}
    void OnPointerDown(PointerEventData& e) override {
        EventRecorder::OnPointerDown(e);
        Do("down");
    }
    void OnPointerUp(PointerEventData& e) override {
        EventRecorder::OnPointerUp(e);
        Do("up");
    }
    void OnPointerClick(PointerEventData& e) override {
        EventRecorder::OnPointerClick(e);
        Do("click");
    }
    void OnPointerEnter(PointerEventData& e) override {
        EventRecorder::OnPointerEnter(e);
        Do("enter");
    }
    void OnPointerExit(PointerEventData& e) override {
        EventRecorder::OnPointerExit(e);
        Do("exit");
    }
    void OnInitializePotentialDrag(PointerEventData& e) override {
        EventRecorder::OnInitializePotentialDrag(e);
        Do("potential");
    }
    void OnBeginDrag(PointerEventData& e) override {
        EventRecorder::OnBeginDrag(e);
        Do("begin");
    }
    void OnDrag(PointerEventData& e) override {
        EventRecorder::OnDrag(e);
        Do("drag");
    }
    void OnEndDrag(PointerEventData& e) override {
        EventRecorder::OnEndDrag(e);
        Do("end");
    }
    void OnDrop(PointerEventData& e) override {
        EventRecorder::OnDrop(e);
        Do("drop");
    }

private:
    void Do(const char* what) {
        if (m_On != what || m_Done) return;
        m_Done = true;
        // A copy runs: the harm may free this handler.
        const auto harm = m_Harm;
        harm(Owner());
    }
    std::string m_On;
    std::function<void(SceneObject&)> m_Harm;
    bool m_Done = false;
};

// A handler of every pointer event destroys what the event system is walking:
// its own object, the parent that also handles the event, or the whole scene.
// Nothing freed is touched (the sanitizer build checks), the rest of the
// gesture goes on without it, and the next gesture on a fresh element works.
TEST(HandlerDestroys, EveryPointerEventMayDestroyItsTarget) {
    struct Harm {
        const char* name;
        std::function<void(SceneObject&)> act;
        bool gone;
    };
    const Harm harms[] = {
        {"its object", [](SceneObject& o) { SceneObject::DestroyNow(&o); }, true},
        {"its parent", [](SceneObject& o) { SceneObject::DestroyNow(o.Parent()); }, true},
        {"its object later", [](SceneObject& o) { SceneObject::Destroy(&o); }, true},
        {"the scene", [](SceneObject&) { Runtime::Get().ClearScene(); }, true},
        {"its parent's activity", [](SceneObject& o) { o.Parent()->SetActive(false); }, false},
    };
    const char* events[] = {"enter", "down", "potential", "begin", "drag", "up", "click", "drop", "end", "exit"};
    for (const char* event : events) {
        for (const Harm& harm : harms) {
            SCOPED_TRACE(std::string(event) + " destroys " + harm.name);
            std::vector<std::string> log;
            Runtime rt;
            EventSystem& es = EventSystem::Get(rt);
            Canvas& canvas = UiTest::MakeCanvas("UI");
            SceneObject& zone = UiTest::MakeRect("Zone", canvas.Owner(), {0, 0, 720, 1320});
            zone.AddComponent<Image>();
            zone.AddComponent<UiTest::EventRecorder>(&log, true);
            SceneObject& start = UiTest::MakeRect("Start", zone, {300, 100, 100, 100});
            start.AddComponent<Image>();
            start.AddComponent<UiTest::EventRecorder>(&log);
            SceneObject& a = UiTest::MakeRect("A", zone, {100, 100, 100, 100});
            a.AddComponent<Image>();
            a.AddComponent<Wrecker>(event, harm.act, &log);
            a.AddComponent<UiTest::EventRecorder>(&log, true);  // a second handler after the wrecker
            Ref<SceneObject> target(&a);

            // Mouse: hover in, press, drag within A, release on A (a click), then
            // leave; or for a drop, press on Start and drag it onto A.
            const bool drop = std::string(event) == "drop";
            const Vec2 from = drop ? Vec2{350, 150} : Vec2{150, 150};
            es.PointerMove(from, -1);
            es.PointerDown(from, -1);
            if (std::string(event) != "click") es.PointerMove({170, 150}, -1);
            es.PointerUp({170, 150}, -1);
            es.PointerMove({600, 1200}, -1);
            es.PointerMove({5000, 5000}, -1);
            rt.Tick(0.02f);

            EXPECT_NE(std::find(log.begin(), log.end(), std::string("A:") + event), log.end()) << "the event came";
            EXPECT_EQ(!target, harm.gone);
            // The event system still works on a fresh scene.
            std::vector<std::string> after;
            Canvas& fresh = UiTest::MakeCanvas("UI2");
            SceneObject& b = UiTest::MakeRect("B", fresh.Owner(), {100, 100, 100, 100});
            b.AddComponent<Image>();
            b.AddComponent<UiTest::EventRecorder>(&after);
            es.PointerDown({150, 150}, 0);
            es.PointerUp({150, 150}, 0);
            EXPECT_EQ(after, (std::vector<std::string>{"B:down", "B:potential", "B:up", "B:click"}));
        }
    }
}

// A handler may feed input back in; the state of a lifted finger outlives the
// calls using it.
TEST(HandlerDestroys, AHandlerThatReleasesThePointerItself) {
    Runtime rt;
    EventSystem& es = EventSystem::Get(rt);
    std::vector<std::string> log;
    Canvas& canvas = UiTest::MakeCanvas("UI");
    SceneObject& a = UiTest::MakeRect("A", canvas.Owner(), {100, 100, 100, 100});
    a.AddComponent<Image>();
    a.AddComponent<Wrecker>(
        "down",
        [&](SceneObject&) {
            es.PointerUp({150, 150}, 3);
        },
        &log);
    es.PointerDown({150, 150}, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:exit", "A:potential"}));
    EXPECT_EQ(es.Pointer(3), nullptr) << "the lifted finger's state is gone once the outer call ends";
}

}  // namespace
