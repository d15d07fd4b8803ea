/*
 * Exercises the registry that maps identity strings to scene objects, and the component that files
 * its own object. A request made before registration waits and is completed by it, while one made
 * afterwards is done at once. Forgetting an identity abandons the requests waiting for it. The
 * registry outlives each test, so tests that use it deregister their identities before they end.
 */
#include "engine/core/CoreTypes.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "framework/engine/IdentityComponent.h"
#include "framework/engine/IdentityManager.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Vesk::Components;

namespace {

class Identities : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCoreTypes();
        RegisterType<IdentityComponent>("IdentityComponent");
    }
    IdentityManager& mgr = IdentityManager::Instance();
    Runtime rt;
};

TEST_F(Identities, IdsAreComposedUnlessGlobal) {
    // The parts are joined without a separator, so "a", "b", "c" give "abc"; a global identity
    // uses its last part alone.
    EXPECT_EQ((Identity{false, "a", "b", "c"}).ID(), "abc");
    EXPECT_EQ((Identity{true, "a", "b", "c"}).ID(), "c");
}

TEST_F(Identities, RequestsCompleteAtRegistrationWithTheLatestObject) {
    SceneObject* first = SceneObject::Create("First");
    SceneObject* second = SceneObject::Create("Second");
    Identity id{false, "npc", "7", "door"};
    auto early = mgr.Get(id);
    EXPECT_FALSE(early.IsDone());
    mgr.ReigsterIdentity(id, first);
    ASSERT_TRUE(early.IsDone());
    EXPECT_EQ(early.Get().Get(), first);
    // Registering the same identity again replaces the object, so later lookups see second.
    mgr.ReigsterIdentity(id, second);
    EXPECT_EQ(mgr.GetObj(id).Get(), second);
    // The plain string is the composed form of id, "npc" + "7" + "door", and must find the same
    // entry.
    auto late = mgr.Get("npc7door");
    ASSERT_TRUE(late.IsDone()) << "after registration: at once";
    EXPECT_EQ(late.Get().Get(), second);
    mgr.DereigsterIdentity(id);
}

TEST_F(Identities, ForgottenIdentitiesLeaveOldRequestsWaiting) {
    SceneObject* obj = SceneObject::Create("Obj");
    auto pending = mgr.Get("ghost");
    // Forgetting drops the waiting request along with the entry. The next Get starts a new wait
    // under the same name, and the registration below completes only that one.
    mgr.DereigsterIdentity("ghost");
    auto fresh = mgr.Get("ghost");
    mgr.ReigsterIdentity("ghost", obj);
    EXPECT_FALSE(pending.IsDone());
    ASSERT_TRUE(fresh.IsDone());
    EXPECT_EQ(fresh.Get().Get(), obj);
    // GetObj never waits: an identity nobody registered gives an empty handle.
    EXPECT_EQ(mgr.GetObj(Identity{true, "", "", "nobody"}).Get(), nullptr);
    mgr.DereigsterIdentity("ghost");
}

// Under the asan preset, LeakSanitizer reports the waiting frame and its source at exit if
// the registry keeps either after the identity is forgotten.
TEST_F(Identities, AForgottenIdentityReleasesWhatWaitsForIt) {
    for (int i = 0; i < 3; ++i) {
        auto pending = mgr.Get("ghost");
        mgr.DereigsterIdentity("ghost");
        EXPECT_FALSE(pending.IsDone()) << "it never completes";
    }
    // After three abandoned waits the name must still work like a new one.
    auto fresh = mgr.Get("ghost");
    SceneObject* obj = SceneObject::Create("Obj");
    mgr.ReigsterIdentity("ghost", obj);
    EXPECT_TRUE(fresh.IsDone());
    mgr.DereigsterIdentity("ghost");
}

TEST_F(Identities, ComponentsFileTheirObjectWhileEnabled) {
    auto& objects = IdentityComponent::Objects();
    SceneObject* a = SceneObject::Create("A");
    auto& ca = a->AddComponent<IdentityComponent>();
    ca.identity = "hero";
    // The component was enabled by AddComponent before it had its identity. Switching it off and
    // on files the object under the new name.
    ca.SetEnabled(false);
    ca.SetEnabled(true);
    EXPECT_EQ(objects.at("hero").Get(), a);

    SceneObject* b = SceneObject::Create("B");
    auto& cb = b->AddComponent<IdentityComponent>();
    cb.identity = "hero";
    cb.SetEnabled(false);
    cb.SetEnabled(true);
    // Two enabled components share the name, and the one enabled last holds the entry.
    EXPECT_EQ(objects.at("hero").Get(), b);
    // A component may remove the entry only while it points to its own object; erasing by name
    // alone would make B unreachable here.
    ca.SetEnabled(false);
    EXPECT_EQ(objects.at("hero").Get(), b) << "disabling A leaves B's filing";
    cb.SetEnabled(false);
    EXPECT_EQ(objects.count("hero"), 0u);
}

}  // namespace
