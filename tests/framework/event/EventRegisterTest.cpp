/*
 * Checks how handlers marked in a type description become dispatcher registrations. Enabling a
 * behaviour registers its marked handlers with the shared manager, and disabling or destroying it
 * takes them out again. The manager keeps a separate dispatcher for each enum type, and the
 * register can also be pointed at a dispatcher owned by the test.
 */
#include "engine/core/CoreTypes.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "framework/event/EventBehaviour.h"
#include "framework/event/EventManager.h"
#include "framework/event/EventRegister.h"
#include "framework/event/HandlerMark.h"
#include "framework/event/ListenAllEvent.h"
#include "framework/event/ListenEventType.h"

#include <gtest/gtest.h>

using namespace Vesk::Event;

namespace {

// The values are out of declaration order, so sorting by value gives Close, Lock, Open.
enum class Door { Open = 3, Close = 1, Lock = 2 };
enum class Bell { Ring };

struct Guard : EventBehaviour {
    std::vector<std::string> heard;
    void OnDoor(int code) { heard.push_back("door" + std::to_string(code)); }
    void OnAny() { heard.push_back("any"); }
    void OnBell() { heard.push_back("bell"); }

    static void Describe(Engine::TypeBuilder<Guard>& b) {
        b.Base<Engine::Behaviour>();
        // OnDoor has priority 5 and OnAny 1, so Open and Close reach OnDoor first. Lock is marked
        // on OnAny alone.
        EventMethods(b)
            .Add("OnDoor", &Guard::OnDoor, {"code"},
                 {ListenEventType::Make(Door::Open, 5), ListenEventType::Make(Door::Close, 5)})
            .Add("OnAny", &Guard::OnAny, {}, {ListenAllEvent::Make({Door::Open, Door::Close, Door::Lock}, 1)})
            .Add("OnBell", &Guard::OnBell, {}, {ListenEventType::Make(Bell::Ring)});
    }
};

// Marks no handlers of its own, so whatever gets registered for it comes from the Guard base.
struct NightGuard : Guard {
    static void Describe(Engine::TypeBuilder<NightGuard>& b) { b.Base<Guard>(); }
};

class Register : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::RegisterCoreTypes();
        Engine::RegisterType<Engine::Behaviour>("Behaviour");
        Engine::RegisterType<Guard>("Guard");
        Engine::RegisterType<NightGuard>("NightGuard");
    }
    // One instance shared by the tests, so a registration left behind would leak into the next
    // one.
    EventManager& mgr = EventManager::Instance();
    Engine::Runtime rt;
};

TEST_F(Register, MarkedHandlersFollowTheEnabledState) {
    Guard& g = Engine::SceneObject::Create("G")->AddComponent<Guard>();
    mgr.Dispatch(Door::Open, {7});
    mgr.Dispatch(Door::Lock);
    mgr.Dispatch(Bell::Ring);
    // Open yields "door7" and "any", Lock adds the second "any", and Ring adds "bell".
    EXPECT_EQ(g.heard, (std::vector<std::string>{"door7", "any", "any", "bell"}));

    g.heard.clear();
    g.SetEnabled(false);
    mgr.Dispatch(Door::Open, {7});
    mgr.Dispatch(Bell::Ring);
    EXPECT_TRUE(g.heard.empty());

    g.SetEnabled(true);
    mgr.Dispatch(Door::Close, {1});
    EXPECT_EQ(g.heard, (std::vector<std::string>{"door1", "any"}));
    Engine::SceneObject::DestroyNow(&g.Owner());
    EXPECT_TRUE(mgr.GetDispatcher<Door>().Registrations(Door::Close).empty());
}

TEST_F(Register, ListenAllRegistersEveryValueInAscendingOrder) {
    EventDispatcher own;
    Guard& g = Engine::SceneObject::Create("G")->AddComponent<Guard>();
    // Adding the component has already registered it with the manager, so it is taken out there
    // before it goes into the separate dispatcher.
    EventRegister::DeRegister(&g);
    EventRegister::Register(&g, &own);
    EXPECT_EQ(own.Registrations(Door::Lock).size(), 1u);
    auto open = own.Registrations(Door::Open);
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0].methodInfo->Name(), "OnDoor");
    EXPECT_EQ(open[1].methodInfo->Name(), "OnAny");
    EXPECT_TRUE(mgr.GetDispatcher<Door>().Registrations(Door::Open).empty());
    EventRegister::DeRegister(&g, &own);
    EXPECT_TRUE(own.Registrations(Door::Open).empty());
}

TEST_F(Register, ASecondObjectOfASeenClassUsesTheCache) {
    EventDispatcher own;
    NightGuard a, b;
    EventRegister::Register(&a, &own);
    EXPECT_TRUE(EventRegister::IsCached(typeid(NightGuard)));
    EventRegister::Register(&b, &own);
    // Two objects with two handlers each for Open make four entries.
    EXPECT_EQ(own.Registrations(Door::Open).size(), 4u);
    own.Dispatch(Door::Open, {std::any(2)});
    EXPECT_EQ(a.heard, (std::vector<std::string>{"door2", "any"}));
    EXPECT_EQ(b.heard, a.heard);
}

TEST_F(Register, ManagerAddsByNameAndDispatchesToTheFamily) {
    Guard g;
    // This guard belongs to no scene object and its marks are not registered, so the entry added
    // by name is the only way it hears anything.
    mgr.AddListener(Door::Lock, &g, "OnDoor", 0);
    mgr.Dispatch(Door::Lock, {9});
    mgr.Dispatch(Bell::Ring, {9});
    EXPECT_EQ(g.heard, std::vector<std::string>{"door9"});
    EXPECT_EQ(&mgr.GetDispatcher(typeid(Door)), &mgr.GetDispatcher<Door>());
    // The guard lives on the stack while the manager outlives the test, so its entry must go
    // first.
    mgr.GetDispatcher<Door>().RemoveListener(&g);
}

}  // namespace
